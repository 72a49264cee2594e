#include "web/web_document.h"

#include "document/check_section.h"
#include "document/design_tables.h"

#ifndef TPD_VERSION
#define TPD_VERSION "?"
#endif

namespace tpd {

void KeptDocument::keepDesign(const DesignState& state, const std::string& date) {
  state_ = state;
  date_ = date;
  // The last variant's check belongs to that variant only.
  circuit_.reset();
  result_.reset();
}

void KeptDocument::keepCheck(const Circuit& circuit, const CheckResult& result) {
  circuit_ = circuit;
  result_ = result;
}

std::vector<std::string> KeptDocument::sheets(const DocumentPeople& inscription) const {
  if (!state_) return {};
  DocumentContent content;
  content.date = date_;
  content.creator = "tpd " TPD_VERSION;
  content.initialData = initialDataRows(*state_);
  content.results = resultRows(*state_);
  if (circuit_ && result_) content.check = documentCheck(*circuit_, *result_);
  return designDocumentSvgSheets(*state_, content, inscription);
}

KeptDocument& pageDocument() {
  static KeptDocument kept;
  return kept;
}

}  // namespace tpd
