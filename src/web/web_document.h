// The design document of the page's last finished variant: what the variant
// left (its state, its day and, when the check ran, the checked circuit and
// the check's result) is kept here, and the sheets are drawn when the page
// asks for them, with the inscription typed on the page. The same sheets
// as tpd-report --svg gives for the variant's design file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogue/design_state.h"
#include "document/design_document.h"
#include "verify/check.h"
#include "verify/circuit.h"

namespace tpd {

class KeptDocument {
 public:
  // A new variant: its check, if any, comes with keepCheck afterwards.
  void keepDesign(const DesignState& state, const std::string& date);
  void keepCheck(const Circuit& circuit, const CheckResult& result);

  bool empty() const { return !state_; }
  // One A4 SVG text a sheet; none before the first variant.
  std::vector<std::string> sheets(const DocumentPeople& inscription) const;

 private:
  std::optional<DesignState> state_;
  std::string date_;
  std::optional<Circuit> circuit_;
  std::optional<CheckResult> result_;
};

// The one the page's program keeps.
KeptDocument& pageDocument();

// Web build only: gives the page (window.tpdDocument) the way to the
// sheets; keeps a finished variant and tells the page its document is there.
void attachPageDocument();
void keepPageVariant(const DesignState& state, const std::string& date);

}  // namespace tpd
