#include "document/design_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <cairo-pdf.h>

#include "document/cairo_output.h"
#include "document/fonts.h"
#include "document/font_metrics.h"
#include "document/check_section.h"
#include "document/design_tables.h"
#include "document/pdf_writer.h"
#include "document/plot.h"
#include "document/report_lines.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

int pageCount(const std::string& pdf) {
  int n = 0;
  // The space after "Page" keeps the "/Type /Pages" tree node out of the count.
  for (std::size_t at = pdf.find("/Type /Page %"); at != std::string::npos; at = pdf.find("/Type /Page %", at + 1)) ++n;
  return n;
}

// The advance table measures text as cairo sets it in the PDF, so that the
// SVG sheets break lines and fill columns where the PDF does.
TEST(FontMetricsTest, TheTableMeasuresWhatCairoSets) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &pdf, 595, 842);
  cairo_t* cr = cairo_create(surface);
  const char* samples[] = {"Расчет силовой схемы ТП-Д", "Iн = 88 А; Lдр.ст, мГн", "№ докум. — «Лист» 0,5 °C ±2 ×",
                           "ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л= 380 B"};
  for (Font f : {Font::Sans, Font::SansBold, Font::Mono, Font::MonoBold}) {
    ASSERT_TRUE(fontLoadedFromFile(f));
    setFont(cr, f, 9.0);
    for (const char* text : samples) {
      cairo_text_extents_t e;
      cairo_text_extents(cr, text, &e);
      EXPECT_NEAR(textWidth(text, f, 9.0), e.x_advance, 1e-3) << static_cast<int>(f) << ": " << text;
    }
  }
  finishDrawing(cr, surface);
}

TEST(ReportLinesTest, TheEightyNineLinesOfTheReport) {
  DesignState s;
  s.U1l = 380.0f;
  const std::vector<std::string> lines = reportLines(s);
  ASSERT_EQ(lines.size(), 89u);
  EXPECT_EQ(lines[0], "ПЕРЕЧЕНЬ СХЕМ РАСЧЕТА СИЛОВЫХ СХЕМ ПО СИСТЕМЕ ТП-Д:");
  EXPECT_EQ(lines[18], "ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л= 380 B");
  EXPECT_EQ(lines[88], "******* ВАРИАНТ РАСЧЕТА ОКОНЧЕН ******");
}

TEST(ReportLinesTest, AnUnendedLineIsKept) {
  CollectingPrinter p;
  p.text("a");
  p.lineEnd();
  p.text("b");
  EXPECT_EQ(p.lines(), (std::vector<std::string>{"a", "b"}));
}

Plot plotOf(std::vector<double> t, std::vector<double> y, std::vector<PlotLevel> levels = {}, bool settled = true) {
  return {"i", "А", "ток якоря", std::move(t), std::move(y), std::move(levels), settled};
}

// Whatever the state and the check hold, a document comes out: without a
// schematic for a code that names no circuit, with plots that have too few
// or unusable points left empty.
TEST(DesignDocumentTest, OddStatesAndChecksStillMakeADocument) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float code : {5.0f, 9.0f, -1.0f, nan}) {
    DesignState s;
    s.C = code;
    DocumentContent content;
    content.initialData = initialDataRows(s);
    content.results = resultRows(s);
    FilesReadWhole files;
    const std::string pdf = designDocumentPdf(s, content, {}, files);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-") << code;
    EXPECT_GE(pageCount(pdf), 3) << code;
  }
  const double inf = std::numeric_limits<double>::infinity();
  DocumentCheck check;
  check.modelNotes = modelLimits();
  check.verdictLines = std::vector<std::string>(120, "строка");  // more than a page
  check.verdicts = {{{"требование с очень длинным названием, которое не помещается в одну строку столбца",
                      "критерий", "1 А", "выполнено"}}};
  const PlotLevel target{PlotLevel::Kind::Target, 1.0, "цель"};
  check.plots = {
      {"пусто", plotOf({}, {})},
      {"одна точка", plotOf({0.0}, {1.0}, {target})},
      {"разной длины", plotOf({0.0, 1.0}, {1.0})},
      {"постоянная", plotOf({0.0, 0.01, 0.02}, {3.0, 3.0, 3.0}, {target})},
      {"бесконечность", plotOf({0.0, 0.01}, {1.0, inf})},
      {"уровень не число", plotOf({0.0, 0.01}, {1.0, 2.0}, {{PlotLevel::Kind::Mean, std::nan(""), "ср"}})},
      {"не установился", plotOf({0.0, 0.01, 0.02}, {-1.0, 2.0, 0.5}, {target}, false)},
  };
  DesignState s;
  s.C = 5.0f;
  DocumentContent content;
  content.check = check;
  FilesReadWhole files;
  const std::string pdf = designDocumentPdf(s, content, {}, files);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_GE(pageCount(pdf), 6);
}

// Each circuit's name opens with a Latin "C = n", circuit 0's too (the list
// on the screen writes its "С" in Cyrillic): a search for "C = 0" finds its
// document's title, caption and inscription as it finds the others'.
TEST(DesignDocumentTest, EveryCircuitsNameOpensWithTheLatinC) {
  for (int circuit = 0; circuit <= 8; ++circuit) {
    DesignState s;
    s.C = static_cast<float>(circuit);
    const std::string title = circuitTitle(s);
    EXPECT_EQ(title.substr(0, 6), "C = " + std::to_string(circuit) + " ") << title;
  }
}

// The PDF's author is the cell as the inscription shows it, on one line.
TEST(DesignDocumentTest, TheAuthorIsTheCellOnOneLine) {
  DesignState s;
  s.C = 5.0f;
  FilesReadWhole files;
  const std::string pdf = designDocumentPdf(s, {}, {"", "", "Иванов\nИ.\tИ.\x01", ""}, files);
  EXPECT_NE(pdf.find("/Author " + pdfText("Иванов И. И.")), std::string::npos);
}

TEST(NiceStepTest, OneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double span;
    int count;
    double step;
  } cases[] = {{10.0, 5, 2.0}, {10.0, 10, 1.0}, {7.0, 5, 2.0}, {0.3, 5, 0.1}, {40.0, 8, 5.0},
               {1000.0, 5, 200.0}, {0.012, 5, 0.005}, {26.0, 5, 10.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(niceStep(c.span, c.count), c.step) << c.span << "/" << c.count;
}

bool hasGroup(const std::vector<TableRow>& rows, const std::string& title) {
  for (const TableRow& r : rows)
    if (r.group && r.cells[0] == title) return true;
  return false;
}

// The stages of the results follow the circuit: a transformer's or a
// current-limiting reactor's, an equalizing reactor only under joint control.
TEST(DesignTablesTest, TheResultsAreGroupedByTheStagesOfTheCircuit) {
  struct Case {
    float code;
    bool transformer, reactor, equalizing;
  } cases[] = {{0.0f, true, false, false}, {1.0f, true, false, true}, {3.0f, false, true, false},
               {4.0f, false, true, false}, {6.0f, true, false, true}, {8.0f, true, false, false}};
  for (const Case& c : cases) {
    DesignState s;
    s.C = c.code;
    s.Stp = 10.0f;
    const std::vector<TableRow> rows = resultRows(s);
    EXPECT_EQ(hasGroup(rows, "Выбранный трансформатор"), c.transformer) << c.code;
    EXPECT_EQ(hasGroup(rows, "Токоограничивающий реактор"), c.reactor) << c.code;
    EXPECT_EQ(hasGroup(rows, "Уравнительный реактор"), c.equalizing) << c.code;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().cells[0], "Э.д.с. преобразователя и падения напряжения") << c.code;
    EXPECT_EQ(rows.back().cells[0], "активное сопротивление силовой цепи") << c.code;
  }
}

TEST(DesignTablesTest, InitialDataInFileOrderWithSymbolValueAndUnit) {
  DesignState s;
  s.U1l = 380.0f;
  s.Lyats = 0.01f;
  s.T = std::numeric_limits<float>::infinity();
  const std::vector<TableRow> rows = initialDataRows(s);
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"линейное напряжение сети", "U1л", "380", "В"}));
  EXPECT_EQ(rows[11].cells[2], ".01");
  EXPECT_EQ(rows[16].cells[2], "∞");  // as the report shows it
}

// A point not reached gives no ripple or least-current figure, and its
// plots say that they did not settle.
TEST(CheckSectionTest, APointNotReachedShowsNoFiguresAndItsPlotsSaySo) {
  Circuit c;
  c.In = 30.0;
  c.Ismin = 20.0;
  c.Un = 220.0;
  c.rippleLimit = 5.0;
  for (bool reached : {true, false}) {
    CheckResult r;
    for (PointFigures* p : {&r.lowestFull, &r.lowestLeast, &r.nominal}) {
      p->t = {0.0, 0.02};
      p->id = {30.0, 30.0};
      p->ud = {60.0, 60.0};
    }
    r.lowestFull.reached = r.lowestLeast.reached = reached;
    r.lowestFull.rippleRmsPercent = 1.25;
    r.lowestLeast.idMin = 7.5;
    const DocumentCheck check = documentCheck(c, r);
    ASSERT_GE(check.verdicts.size(), 2u);
    // The unit stands with the requirement, as in the check's own table.
    EXPECT_EQ(check.verdicts[0].cells[2], reached ? "1.25" : "точка не достигнута");
    EXPECT_EQ(check.verdicts[1].cells[2], reached ? "7.5" : "точка не достигнута");
    ASSERT_EQ(check.plots.size(), 6u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(check.plots[k].plot.settled, reached) << k;
      EXPECT_EQ(check.plots[k].caption.find(kNotSettled) != std::string::npos, !reached) << k;
    }
    EXPECT_TRUE(check.plots[4].plot.settled);
    EXPECT_EQ(check.plotsNote, "") << "every point has its curves";
    // With points 1 and 2 not reached the valves' figures, from point 3
    // alone, are said to be no proof; with all reached nothing is said.
    EXPECT_EQ(check.verdictNote, reached ? "" : "Вентиль и вторичная обмотка: наибольшие значения в точке 3; точки 1, 2 "
                                                "не достигаются, "
                                                "поэтому эти требования не выполнены.");
  }
}

// A point out of reach without a run (its EMF above the converter's
// voltage) has no curve: it gets no figures, and no mean of nothing.
TEST(CheckSectionTest, APointNotSimulatedHasNoFigures) {
  Circuit c;
  c.In = 30.0;
  c.Ismin = 20.0;
  c.Un = 220.0;
  CheckResult r;
  for (PointFigures* p : {&r.lowestFull, &r.lowestLeast}) {
    p->t = {0.0, 0.02};
    p->id = {30.0, 30.0};
    p->ud = {60.0, 60.0};
  }
  r.nominal.reached = false;
  const DocumentCheck check = documentCheck(c, r);
  ASSERT_EQ(check.plots.size(), 4u);
  for (const auto& figure : check.plots) EXPECT_EQ(figure.caption.find("точка 3"), std::string::npos) << figure.caption;
  EXPECT_EQ(check.plotsNote, "Точка 3 не моделировалась, так как она не достигается (причина — в тексте проверки выше); ее кривых нет.");
  r.lowestLeast = PointFigures{};
  r.lowestLeast.reached = false;
  EXPECT_EQ(documentCheck(c, r).plotsNote,
            "Точки 2, 3 не моделировались, так как они не достигаются (причина — в тексте проверки выше); их кривых нет.");
  const std::vector<Plot> plots = plottedPoints(c, r)[2].plots;
  for (const PlotLevel& level : plots[1].levels) EXPECT_NE(level.kind, PlotLevel::Kind::Mean);
}

struct FontCaches : testing::Environment {
  void TearDown() override { releaseFontCaches(); }
};
// Registered during static initialisation, before the tests run; googletest owns the object and
// calls TearDown after the last test.
const auto* const kFontCaches = testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
}  // namespace tpd
