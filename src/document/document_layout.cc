/*
 * Lays the design document out on sheets and draws a sheet on request. Flow turns sections,
 * paragraphs, printed lines, figures and tables into one list of blocks, each with a height and a
 * function that draws it later at the place it is given. layOutDocument fills the flow in reading
 * order, has the list paginated and prepares the inscription; drawDocumentSheet then draws the
 * frame and the blocks placed on one sheet. Since drawing happens long after the flow is gone, the
 * drawing functions own copies of what they show.
 */
#include "document/document_layout.h"

#include "diagrams/drawings.h"
#include "dialogue/circuit_list.h"
#include "document/report_lines.h"
#include "document/text_fit.h"

namespace tpd {

namespace {

constexpr const char* kDocumentName = "Расчет силовой схемы ТП-Д";
constexpr double kReportSize = 9.0, kReportLeading = 10.6;

// Drops leading and trailing blanks and shortens inner runs to one: "  C  =  1 " becomes "C = 1".
// Only the space character counts as a blank here.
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
  explicit Flow(double width) : width_(width) {}

  // Subsections restart with each section, so a subsection called after the second section opens
  // reads "2.1". The levels passed on, 0 and 1, decide how the PDF nests the bookmarks.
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
    // The bullet's indent also narrows the wrapping width, so that shifted lines still end at the
    // right edge. Each wrapped line is a block of its own, which lets a paragraph run on to the
    // next sheet.
    const double indent = bullet.empty() ? 0.0 : 12.0;
    const std::vector<std::string> lines = wrapText(text, Font::Sans, 9.0, width_ - indent);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Block b;
      b.height = 11.5;
      const std::string mark = i == 0 ? bullet : "";
      b.draw = [line = lines[i], mark, indent](Drawing& d, double x, double y, double) {
        if (!mark.empty()) d.text(x + 2.0, y + 9.0, mark, Font::Sans, 9.0);
        d.text(x + indent, y + 9.0, line, Font::Sans, 9.0);
      };
      blocks_.push_back(std::move(b));
    }
    space(4.0);
  }

  // Lines in the monospace face, exactly as given, all at one left edge;
  // `together`: on one sheet (when they fit on one).
  void monoLines(const std::vector<std::string>& lines, bool together = false) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      Block b;
      b.height = kReportLeading;
      // The last line is left untied; otherwise the chain would also take in the spacing block
      // that follows.
      b.keepWithNext = together && i + 1 < lines.size();
      b.draw = [line](Drawing& d, double x, double y, double) { d.text(x, y + 8.0, line, Font::Mono, kReportSize); };
      blocks_.push_back(std::move(b));
    }
    space(8.0);
  }

  // A figure: the drawing (height given) and its caption under it.
  void figure(double height, std::function<void(Drawing&, double, double, double)> draw,
              const std::string& caption) {
    // Exactly two blocks are added, the drawing and then its caption, tied so that a caption is
    // not parted from its figure. checkSections relies on this when it reaches back for the
    // drawing.
    Block b;
    b.height = height;
    b.keepWithNext = true;
    b.draw = std::move(draw);
    blocks_.push_back(std::move(b));
    const std::string text = "Рисунок " + std::to_string(++figures_) + " — " + caption;
    const std::vector<std::string> lines = wrapText(text, Font::Sans, 9.0, width_ - 20.0);
    Block c;
    // Six points above the text, 11.5 for each line and 10 below: a caption of two lines takes 39
    // points.
    c.height = 6.0 + 11.5 * static_cast<double>(lines.size()) + 10.0;
    c.draw = [lines](Drawing& d, double x, double y, double w) {
      double baseline = y + 6.0 + 9.0;
      for (const std::string& l : lines) {
        textCentred(d, x + w / 2.0, baseline, l, Font::Sans, 9.0);
        baseline += 11.5;
      }
    };
    blocks_.push_back(std::move(c));
  }

  void table(const std::string& title, const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows) {
    addTable(blocks_, ++tables_, title, columns, rows, width_);
    space(10.0);
  }

  double width() const { return width_; }
  std::vector<Block>& blocks() { return blocks_; }

 private:
  // Keeps the heading with what follows, so that it does not stand alone at a sheet's foot. At
  // size 11 the block is 24.2 points high with its baseline 16.5 below the top. The outline text
  // is what makes the PDF writer add a bookmark.
  void heading(const std::string& text, int level, double size) {
    Block b;
    b.height = size * 2.2;
    b.keepWithNext = true;
    b.outline = text;
    b.outlineLevel = level;
    b.draw = [text, size](Drawing& d, double x, double y, double) {
      d.text(x, y + size * 1.5, text, Font::SansBold, size);
    };
    blocks_.push_back(std::move(b));
  }
  // The drawing function does nothing but is still set, since calling an empty std::function
  // throws.
  void space(double height) {
    Block b;
    b.height = height;
    b.draw = [](Drawing&, double, double, double) {};
    blocks_.push_back(std::move(b));
  }

  double width_;
  std::vector<Block> blocks_;
  // Figures and tables are numbered through the whole document; a new section resets only the
  // subsection count.
  int section_ = 0, subsection_ = 0, figures_ = 0, tables_ = 0;
};

// The order matches the cells that the design tables put in a row, and the widths are shares
// adding up to 1.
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
  // The check's text is short and read as a whole: it is not split.
  flow.monoLines(check.verdictLines, true);
  flow.table("Выполнение требований",
             {{"Требование", 0.38}, {"Критерий", 0.2}, {"Модель", 0.2, true}, {"Вывод", 0.22}}, check.verdicts);
  if (!check.verdictNote.empty()) flow.paragraph(check.verdictNote);
  // A point out of reach without a run has no curves (the check's text
  // says why): the note says which are missing.
  if (check.plots.empty() && check.plotsNote.empty()) return;
  flow.subsection("Токи и напряжения рабочих точек");
  if (!check.plotsNote.empty()) flow.paragraph(check.plotsNote);
  // A plot is 175 points tall, or down to 100 to finish a sheet.
  for (const DocumentFigure& f : check.plots) {
    // A copy for the drawing function to keep, since `check` belongs to the caller's content and
    // the sheets are drawn after this returns.
    const Plot plot = f.plot;
    flow.figure(175.0, {}, f.caption);
    // The caption is the last block and the drawing the one before it. This must come before
    // anything else is added to the flow. drawSized stands in for the empty draw passed above,
    // because a plot has to know the height it was finally given.
    Block& b = flow.blocks()[flow.blocks().size() - 2];
    b.minHeight = 100.0;
    b.drawSized = [plot](Drawing& d, double x, double y, double w, double h) { drawPlot(d, plot, x, y, w, h); };
  }
}

}  // namespace

// Joins the non-empty lines of the circuit's name with single blanks. The same text serves the
// title, the schematic's caption and the inscription, so they agree.
std::string circuitTitle(const DesignState& state) {
  std::string title;
  for (std::string_view line : circuitListName(circuitForCode(state.C))) {
    const std::string part = singleSpaced(line);
    if (part.empty()) continue;
    if (!title.empty()) title += ' ';
    title += part;
  }
  // The screen's list writes circuit 0's letter in Cyrillic; the document
  // names every circuit alike, so that a search finds it.
  constexpr std::string_view kCyrillicEs = "С";
  // The Cyrillic letter takes two bytes in UTF-8 and the Latin one takes one, so the replaced
  // length comes from the constant's size.
  if (title.starts_with(kCyrillicEs)) title.replace(0, kCyrillicEs.size(), "C");
  return title;
}

DocumentLayout layOutDocument(const DesignState& state, const DocumentContent& content,
                              const DocumentPeople& inscription) {
  DocumentLayout out;
  const int circuit = circuitForCode(state.C);
  const std::string circuitName = circuitTitle(state);
  out.title = circuitName.empty() ? kDocumentName : std::string(kDocumentName) + ". " + circuitName;
  out.subject = std::string("Исходные данные, схема и результаты расчета силовой цепи") +
                (content.check ? ", проверка моделированием" : "");
  out.first = contentBox(true);
  out.others = contentBox(false);
  // Text is wrapped once, to the first sheet's width, and keeps those line breaks on whichever
  // sheet it lands.
  Flow flow(out.first.width());
  flow.section("Схема силовой цепи");
  // The schematic is three quarters as high as it is wide, with the margin on all sides. A flow
  // 492 points wide gives a drawing of 480 by 360 in a block 372 high.
  const double margin = 6.0, drawingWidth = flow.width() - 2.0 * margin;
  // A code that names no circuit gets no figure, but the section's heading and the rest of the
  // document still come out.
  if (circuit >= 0 && circuit < kCircuitCount) {
    flow.figure(drawingWidth * 0.75 + 2.0 * margin,
                [circuit, margin, drawingWidth](Drawing& d, double x, double y, double) {
                  d.schematic(circuit, x + margin, y + margin, drawingWidth);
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

  // The blocks move to their final owner before pagination, because the placements on the sheets
  // reach their blocks through `block`.
  out.blocks = std::move(flow.blocks());
  out.sheets = paginate(out.blocks, out.first, out.others);
  // The PDF's author entry is taken from this block, so it has the same adapted text as the cell
  // on the sheet.
  out.inscription = TitleBlock{inscriptionText(inscription.designation),
                               {kDocumentName, circuitName, "Пояснительная записка"},
                               inscriptionText(inscription.organization),
                               inscriptionText(inscription.author),
                               inscriptionText(inscription.checker),
                               inscriptionDate(content.date)};
  return out;
}

// `sheet` counts from 1 and must not exceed the number of sheets, as it indexes the list
// unchecked. `placed` may be empty; if set, it is called after each block is drawn, with the
// block's height on the sheet, which is how the PDF gets its bookmarks.
void drawDocumentSheet(Drawing& d, const DocumentLayout& layout, int sheet,
                       const std::function<void(const Block&, double y)>& placed) {
  const int count = static_cast<int>(layout.sheets.size());
  drawSheet(d, layout.inscription, sheet, count);
  const ContentBox& box = sheet == 1 ? layout.first : layout.others;
  for (const Placed& p : layout.sheets[static_cast<std::size_t>(sheet - 1)]) {
    drawPlaced(d, p, box.left, box.width());
    if (placed) placed(*p.block, p.y);
  }
}

}  // namespace tpd
