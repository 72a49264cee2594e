/*
 * Lays the document out once, then draws each sheet into an SVG drawing of its own and returns the
 * finished texts in sheet order.
 */
#include "document/design_document.h"
#include "document/document_layout.h"
#include "document/svg_drawing.h"

namespace tpd {

std::vector<std::string> designDocumentSvgSheets(const DesignState& state, const DocumentContent& content,
                                                 const DocumentPeople& inscription) {
  const DocumentLayout layout = layOutDocument(state, content, inscription);
  std::vector<std::string> sheets;
  const int count = static_cast<int>(layout.sheets.size());
  for (int n = 1; n <= count; ++n) {
    SvgDrawing drawing(kSheetWidth, kSheetHeight, layout.title + ". Лист " + std::to_string(n));
    // The empty function leaves the drawn blocks unreported.
    drawDocumentSheet(drawing, layout, n, {});
    sheets.push_back(drawing.document());
  }
  return sheets;
}

}  // namespace tpd
