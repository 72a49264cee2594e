/*
 * Writes the design document as PDF bytes: it has the sheets laid out, draws them one by one into
 * page objects, then adds the fonts, the document information, the bookmarks and the page labels.
 * PDF objects refer to each other by number, so numbers are reserved first and the bodies filled
 * in once their contents are known. Bookmarks are gathered while the sheets are drawn, because
 * only then is each heading's page and height at hand, and writeOutlines turns them into linked
 * objects afterwards.
 */
#include "document/design_document.h"

#include "document/document_layout.h"
#include "document/pdf_drawing.h"
#include "document/pdf_writer.h"

namespace tpd {

namespace {

// `page` counts from 1 and `y` runs down from the sheet's top, as in the layout; writeOutlines
// converts both to what the PDF needs.
struct Bookmark {
  std::string title;
  int page;
  double left, y;
  std::vector<Bookmark> inner;
};

// The bookmarks of one level under `parent`, their inner ones open; the
// number of them shown.
int writeOutlines(PdfWriter& pdf, const std::vector<Bookmark>& marks, int parent, const std::vector<int>& pages,
                  int& first, int& last) {
  // A whole level is numbered before any of its entries is written, since an entry names its next
  // sibling, whose body does not exist yet.
  std::vector<int> ids;
  for (std::size_t i = 0; i < marks.size(); ++i) ids.push_back(pdf.reserve());
  int shown = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Bookmark& m = marks[i];
    std::string body = "<< /Title " + pdfText(m.title) + " /Parent " + pdfRef(parent);
    if (i > 0) body += " /Prev " + pdfRef(ids[i - 1]);
    if (i + 1 < marks.size()) body += " /Next " + pdfRef(ids[i + 1]);
    if (!m.inner.empty()) {
      int innerFirst = 0, innerLast = 0;
      // The count takes in entries at every depth below. For two marks, the first with three inner
      // ones, the inner call returns 3, the first mark gets /Count 3 and this level returns 5.
      const int count = writeOutlines(pdf, m.inner, ids[i], pages, innerFirst, innerLast);
      body += " /First " + pdfRef(innerFirst) + " /Last " + pdfRef(innerLast) + " /Count " + std::to_string(count);
      shown += count;
    }
    // PDF measures y up from the bottom edge, hence the subtraction from the sheet's height. The
    // closing 0 leaves the reader's zoom as it is.
    body += " /Dest [" + pdfRef(pages[static_cast<std::size_t>(m.page - 1)]) + " /XYZ " + pdfNumber(m.left) + " " +
            pdfNumber(kSheetHeight - m.y) + " 0] >>";
    pdf.object(ids[i], std::move(body));
    ++shown;
  }
  first = ids.empty() ? 0 : ids.front();
  last = ids.empty() ? 0 : ids.back();
  return shown;
}

}  // namespace

std::string designDocumentPdf(const DesignState& state, const DocumentContent& content,
                              const DocumentPeople& inscription, MappedFiles& fontFiles) {
  const DocumentLayout layout = layOutDocument(state, content, inscription);
  PdfWriter pdf;
  PdfFonts fonts(fontFiles);
  PdfDrawing drawing(fonts, kSheetHeight);
  const int catalog = pdf.reserve(), pageTree = pdf.reserve(), resources = pdf.reserve(), info = pdf.reserve();

  const int count = static_cast<int>(layout.sheets.size());
  std::vector<int> pages;
  for (int n = 1; n <= count; ++n) pages.push_back(pdf.reserve());
  std::vector<Bookmark> marks;
  for (int n = 1; n <= count; ++n) {
    const double left = (n == 1 ? layout.first : layout.others).left;
    // A bookmark to each block that names one.
    drawDocumentSheet(drawing, layout, n, [&](const Block& b, double y) {
      if (b.outline.empty()) return;
      Bookmark mark{b.outline, n, left, y, {}};
      // A level other than 0 goes under the latest top mark, so bookmarks nest two deep at most.
      // With no top mark yet it becomes one itself, as there is no back() to hold it.
      if (b.outlineLevel == 0 || marks.empty()) marks.push_back(std::move(mark));
      else marks.back().inner.push_back(std::move(mark));
    });
    const int contents = pdf.reserve();
    pdf.stream(contents, "", drawing.takePage());
    // "% n": the page's number, for a reader of the file's text.
    pdf.object(pages[static_cast<std::size_t>(n - 1)],
               "<< /Type /Page % " + std::to_string(n) + "\n/Parent " + pdfRef(pageTree) + " /MediaBox [0 0 " +
                   pdfNumber(kSheetWidth, 6) + " " + pdfNumber(kSheetHeight, 6) + "] /Contents " + pdfRef(contents) +
                   " /Resources " + pdfRef(resources) + " >>");
  }
  // Asked once all the sheets are drawn; a failure gives an empty string instead of a partial
  // document.
  if (!drawing.ok()) return {};
  std::string kids;
  for (int page : pages) kids += pdfRef(page) + " ";
  pdf.object(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  // The pages already refer to this object by its reserved number; its body waits until the last
  // sheet has been drawn with the fonts.
  pdf.object(resources, "<< /Font " + fonts.write(pdf) + " >>");

  std::string body = "<< /Title " + pdfText(layout.title) + " /Subject " + pdfText(layout.subject);
  if (!layout.inscription.author.empty()) body += " /Author " + pdfText(layout.inscription.author);
  pdf.object(info, body + " /Creator " + pdfText(content.creator) + " >>");

  const int outlines = pdf.reserve();
  int first = 0, last = 0;
  const int shown = writeOutlines(pdf, marks, outlines, pages, first, last);
  pdf.object(outlines, marks.empty() ? "<< /Type /Outlines /Count 0 >>"
                                     : "<< /Type /Outlines /First " + pdfRef(first) + " /Last " + pdfRef(last) +
                                           " /Count " + std::to_string(shown) + " >>");
  // Every page labelled "Лист N", numbered from 1.
  const int labels = pdf.reserve();
  pdf.object(labels, "<< /Nums [0 << /S /D /St 1 /P " + pdfText("Лист ") + " >>] >>");
  pdf.object(catalog, "<< /Type /Catalog /Pages " + pdfRef(pageTree) + " /Outlines " + pdfRef(outlines) +
                          " /PageLabels " + pdfRef(labels) + " >>");
  return pdf.finish(catalog, info);
}

}  // namespace tpd
