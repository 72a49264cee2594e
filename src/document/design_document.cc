#include "document/design_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>

#include "diagrams/drawings.h"
#include "dialogue/circuit_list.h"
#include "document/cairo_output.h"
#include "document/fonts.h"
#include "document/layout.h"
#include "document/report_lines.h"
#include "document/schematic_vector.h"
#include "document/text_fit.h"

namespace tpd {

namespace {

constexpr const char* kDocumentName = "Расчет силовой схемы ТП-Д";
constexpr double kReportSize = 9.0, kReportLeading = 10.6;
constexpr Colour kBlack{0, 0, 0}, kWhite{1, 1, 1};

std::string singleSpaced(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The flow of the document, built section by section.
class Flow {
 public:
  Flow(cairo_t* measure, double width) : measure_(measure), width_(width) {}

  void section(const std::string& title) {
    ++section_;
    subsection_ = 0;
    heading(std::to_string(section_) + " " + title, 0, 11.0);
  }
  void subsection(const std::string& title) {
    ++subsection_;
    heading(std::to_string(section_) + "." + std::to_string(subsection_) + " " + title, 1, 10.0);
  }

  // Paragraph text in the proportional face, wrapped; `indent` for a list.
  void paragraph(const std::string& text, const std::string& bullet = "") {
    setFont(measure_, Font::Sans, 9.0);
    const double indent = bullet.empty() ? 0.0 : 12.0;
    const std::vector<std::string> lines = wrapText(measure_, text, width_ - indent);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Block b;
      b.height = 11.5;
      const std::string mark = i == 0 ? bullet : "";
      b.draw = [line = lines[i], mark, indent](cairo_t* cr, double x, double y, double) {
        setFont(cr, Font::Sans, 9.0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (!mark.empty()) textAt(cr, x + 2.0, y + 9.0, mark);
        textAt(cr, x + indent, y + 9.0, line);
      };
      blocks_.push_back(std::move(b));
    }
    space(4.0);
  }

  // Lines in the monospace face, exactly as given, all at one left edge.
  void monoLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      Block b;
      b.height = kReportLeading;
      b.draw = [line](cairo_t* cr, double x, double y, double) {
        setFont(cr, Font::Mono, kReportSize);
        cairo_set_source_rgb(cr, 0, 0, 0);
        textAt(cr, x, y + 8.0, line);
      };
      blocks_.push_back(std::move(b));
    }
    space(8.0);
  }

  // A figure: the drawing (height given) and its caption under it.
  void figure(double height, std::function<void(cairo_t*, double, double, double)> draw,
              const std::string& caption) {
    Block b;
    b.height = height;
    b.keepWithNext = true;
    b.draw = std::move(draw);
    blocks_.push_back(std::move(b));
    const std::string text = "Рисунок " + std::to_string(++figures_) + " — " + caption;
    setFont(measure_, Font::Sans, 9.0);
    const std::vector<std::string> lines = wrapText(measure_, text, width_ - 20.0);
    Block c;
    c.height = 6.0 + 11.5 * static_cast<double>(lines.size()) + 10.0;
    c.draw = [lines](cairo_t* cr, double x, double y, double w) {
      setFont(cr, Font::Sans, 9.0);
      cairo_set_source_rgb(cr, 0, 0, 0);
      double baseline = y + 6.0 + 9.0;
      for (const std::string& l : lines) {
        textCentred(cr, x + w / 2.0, baseline, l);
        baseline += 11.5;
      }
    };
    blocks_.push_back(std::move(c));
  }

  void table(const std::string& title, const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows) {
    addTable(blocks_, measure_, ++tables_, title, columns, rows, width_);
    space(10.0);
  }

  double width() const { return width_; }
  std::vector<Block>& blocks() { return blocks_; }

 private:
  void heading(const std::string& text, int level, double size) {
    Block b;
    b.height = size * 2.2;
    b.keepWithNext = true;
    b.outline = text;
    b.outlineLevel = level;
    b.draw = [text, size](cairo_t* cr, double x, double y, double) {
      setFont(cr, Font::SansBold, size);
      cairo_set_source_rgb(cr, 0, 0, 0);
      textAt(cr, x, y + size * 1.5, text);
    };
    blocks_.push_back(std::move(b));
  }
  void space(double height) {
    Block b;
    b.height = height;
    b.draw = [](cairo_t*, double, double, double) {};
    blocks_.push_back(std::move(b));
  }

  cairo_t* measure_;
  double width_;
  std::vector<Block> blocks_;
  int section_ = 0, subsection_ = 0, figures_ = 0, tables_ = 0;
};

const std::vector<TableColumn> kQuantityColumns = {
    {"Наименование", 0.55}, {"Обозначение", 0.15}, {"Значение", 0.17, true}, {"Единица", 0.13}};

void checkSections(Flow& flow, const DocumentCheck& check) {
  flow.section("Проверка расчета моделированием");
  flow.subsection("Модель и ее допущения");
  flow.paragraph("Силовая цепь рассчитанного варианта моделируется в ngspice в трех рабочих точках: "
                 "1 — Wмин и ток Iн, 2 — Wмин и ток Iс.мин, 3 — Wн и ток Iн.");
  flow.paragraph("Модель не учитывает:");
  for (const std::string& note : check.modelNotes) flow.paragraph(note, "–");
  flow.subsection("Результаты моделирования");
  flow.monoLines(check.verdictLines);
  flow.table("Выполнение требований",
             {{"Требование", 0.38}, {"Критерий", 0.2}, {"Модель", 0.2, true}, {"Вывод", 0.22}}, check.verdicts);
  flow.subsection("Токи и напряжения рабочих точек");
  for (const DocumentFigure& f : check.plots) {
    const Plot plot = f.plot;
    flow.figure(175.0, [plot](cairo_t* cr, double x, double y, double w) { drawPlot(cr, plot, x, y, w, 175.0); },
                f.caption);
  }
}

}  // namespace

std::string circuitTitle(const DesignState& state) {
  std::string title;
  for (std::string_view line : circuitListName(circuitForCode(state.C))) {
    const std::string part = singleSpaced(line);
    if (part.empty()) continue;
    if (!title.empty()) title += ' ';
    title += part;
  }
  return title;
}

std::string designDocumentPdf(const DesignState& state, const DocumentContent& content) {
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &out, kSheetWidth, kSheetHeight);
  const int circuit = circuitForCode(state.C);
  const std::string circuitName = circuitTitle(state);
  const std::string title = circuitName.empty() ? kDocumentName : std::string(kDocumentName) + ". " + circuitName;
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  const std::string subject = std::string("Исходные данные, схема и результаты расчета силовой цепи") +
                              (content.check ? ", проверка моделированием" : "");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, subject.c_str());
  if (!content.people.author.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, content.people.author.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, content.creator.c_str());
  cairo_t* cr = cairo_create(surface);

  const ContentBox first = contentBox(true), others = contentBox(false);
  Flow flow(cr, first.width());
  flow.section("Схема силовой цепи");
  const double margin = 6.0, drawingWidth = flow.width() - 2.0 * margin;
  if (circuit >= 0 && circuit < kCircuitCount) {
    flow.figure(drawingWidth * 0.75 + 2.0 * margin,
                [circuit, margin, drawingWidth](cairo_t* c, double x, double y, double) {
                  drawSchematic(c, circuit, x + margin, y + margin, drawingWidth, kBlack, kWhite);
                },
                "Схема силовой цепи: " + circuitName);
  }
  flow.section("Исходные данные");
  flow.table("Исходные данные для расчета", kQuantityColumns, content.initialData);
  flow.section("Результаты расчета");
  flow.table("Результаты расчета по стадиям", kQuantityColumns, content.results);
  flow.section("Результаты расчета в форме печати");
  flow.monoLines(reportLines(state));
  if (content.check) checkSections(flow, *content.check);

  const std::vector<std::vector<Placed>> sheets = paginate(flow.blocks(), first, others);
  TitleBlock block{content.people.designation,
                   {kDocumentName, circuitName, "Пояснительная записка"},
                   content.people.organization,
                   content.people.author,
                   content.people.checker,
                   inscriptionDate(content.date)};
  const int count = static_cast<int>(sheets.size());
  int section = 0;
  for (int n = 1; n <= count; ++n) {
    const std::string label = "Лист " + std::to_string(n);
    cairo_pdf_surface_set_page_label(surface, label.c_str());
    drawSheet(cr, block, n, count);
    const ContentBox& box = n == 1 ? first : others;
    for (const Placed& p : sheets[static_cast<std::size_t>(n - 1)]) {
      p.block->draw(cr, box.left, p.y, box.width());
      if (p.block->outline.empty()) continue;
      char link[64];
      std::snprintf(link, sizeof link, "page=%d pos=[%.1f %.1f]", n, box.left, p.y);
      const int id = cairo_pdf_surface_add_outline(surface, p.block->outlineLevel == 0 ? CAIRO_PDF_OUTLINE_ROOT : section,
                                                   p.block->outline.c_str(), link, CAIRO_PDF_OUTLINE_FLAG_OPEN);
      if (p.block->outlineLevel == 0) section = id;
    }
    if (n < count) cairo_show_page(cr);
  }
  return finishDrawing(cr, surface) ? out : std::string();
}

}  // namespace tpd
