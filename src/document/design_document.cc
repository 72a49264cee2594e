#include "document/design_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>

#include "document/cairo_drawing.h"
#include "document/cairo_output.h"
#include "document/document_layout.h"

namespace tpd {

std::string designDocumentPdf(const DesignState& state, const DocumentContent& content,
                              const DocumentPeople& inscription) {
  const DocumentLayout layout = layOutDocument(state, content, inscription);
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &out, kSheetWidth, kSheetHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, layout.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, layout.subject.c_str());
  if (!inscription.author.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, inscription.author.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, content.creator.c_str());
  cairo_t* cr = cairo_create(surface);
  CairoDrawing drawing(cr);

  const int count = static_cast<int>(layout.sheets.size());
  int section = 0;
  for (int n = 1; n <= count; ++n) {
    const std::string label = "Лист " + std::to_string(n);
    cairo_pdf_surface_set_page_label(surface, label.c_str());
    const double left = (n == 1 ? layout.first : layout.others).left;
    // A bookmark to each block that names one.
    drawDocumentSheet(drawing, layout, n, [&](const Block& b, double y) {
      if (b.outline.empty()) return;
      char link[64];
      std::snprintf(link, sizeof link, "page=%d pos=[%.1f %.1f]", n, left, y);
      const int id = cairo_pdf_surface_add_outline(surface, b.outlineLevel == 0 ? CAIRO_PDF_OUTLINE_ROOT : section,
                                                   b.outline.c_str(), link, CAIRO_PDF_OUTLINE_FLAG_OPEN);
      if (b.outlineLevel == 0) section = id;
    });
    drawing.flush();
    if (n < count) cairo_show_page(cr);
  }
  return finishDrawing(cr, surface) ? out : std::string();
}

}  // namespace tpd
