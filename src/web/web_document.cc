/*
 * Decodes a design file's text once and fills the document's tables from the decoded state; the
 * check's section joins them only when the given points replay to both a circuit and a result.
 */
#include "web/web_document.h"

#include "datafile/design_file.h"
#include "document/check_section.h"
#include "document/design_tables.h"
#include "web/check_points.h"

#ifndef TPD_VERSION
#define TPD_VERSION "?"
#endif

namespace tpd {

std::vector<std::string> documentSheets(std::string_view design, const std::vector<std::string>& points,
                                        const DocumentPeople& inscription) {
  const DecodedDesign d = decodeDesign(design);
  if (!d.state) return {};
  DocumentContent content;
  content.date = d.date.value_or("");
  content.creator = "tpd " TPD_VERSION;
  content.initialData = initialDataRows(*d.state);
  content.results = resultRows(*d.state);
  if (!points.empty()) {
    const DesignCheck checked = replayedCheck(*d.state, points);
    // Points that do not judge to a result leave content.check unset: the sheets are still made,
    // just without that section.
    if (checked.circuit && checked.outcome.result) content.check = documentCheck(*checked.circuit, *checked.outcome.result);
  }
  return designDocumentSvgSheets(*d.state, content, inscription);
}

}  // namespace tpd
