#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/design_document.h"
#include "document/design_tables.h"
#include "document/document_layout.h"
#include "document/font_metrics.h"
#include "document/plot.h"
#include "document/report_lines.h"
#include "document/svg_drawing.h"
#include "document/text_fit.h"

namespace tpd {
namespace {

TEST(FontMetricsTest, AdvancesOfTheFaces) {
  // The monospace faces: every character one advance, Latin or Cyrillic.
  for (Font f : {Font::Mono, Font::MonoBold})
    for (char32_t ch : {U'a', U'W', U' ', U'Ж', U'я', U'№'}) EXPECT_DOUBLE_EQ(advanceEm(f, ch), 1233.0 / 2048.0);
  // The proportional faces: a narrow letter narrower than a wide one, bold
  // wider than regular, and a character the table lacks counts as the
  // replacement glyph rather than nothing.
  EXPECT_LT(advanceEm(Font::Sans, U'i'), advanceEm(Font::Sans, U'W'));
  EXPECT_LT(advanceEm(Font::Sans, U'Ш'), advanceEm(Font::SansBold, U'Ш'));
  EXPECT_GT(advanceEm(Font::Sans, U'\U0001F600'), 0.0);
  EXPECT_DOUBLE_EQ(textWidth("Жж", Font::Sans, 10.0), 10.0 * (advanceEm(Font::Sans, U'Ж') + advanceEm(Font::Sans, U'ж')));
}

TEST(TextFitTest, WordsWrapWithinTheWidth) {
  const double w = textWidth("один два", Font::Sans, 9.0);
  struct Case {
    std::string text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"один два три", w, {"один два", "три"}},
      {"  один   два  ", w, {"один два"}},
      {"", w, {}},
      {"оченьдлинноеслово два", 5.0, {"оченьдлинноеслово", "два"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, Font::Sans, 9.0, c.width), c.lines) << c.text;
}

TEST(SvgDrawingTest, TextIsEscapedAndWhatXmlCannotHoldLeftOut) {
  struct Case {
    std::string in, out;
  } cases[] = {{"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;"},
               {"Ток\x01 якоря\x1b", "Ток якоря"},
               {"\xff\xfe", ""},
               {"  два  пробела  ", "  два  пробела  "}};
  for (const Case& c : cases) EXPECT_EQ(svgText(c.in), c.out) << c.in;
  EXPECT_EQ(svgNumber(1.0), "1");
  EXPECT_EQ(svgNumber(-0.001), "0");
  EXPECT_EQ(svgNumber(12.345), "12.35");
}

// A plot with no curve (a point out of reach without a run) says so in its
// box instead of standing empty; one with a curve has its scale instead.
TEST(PlotTest, APlotWithoutACurveSaysSo) {
  const struct {
    std::vector<double> t, y;
    bool saysNone;
  } cases[] = {{{}, {}, true}, {{0.0}, {1.0}, true}, {{0.0, 0.01, 0.02}, {1.0, 2.0, 1.5}, false}};
  for (const auto& k : cases) {
    SvgDrawing d(400, 300, "plot");
    drawPlot(d, {"i", "А", "ток якоря", k.t, k.y, {}, false}, 0, 0, 400, 300);
    const std::string svg = d.document();
    EXPECT_EQ(svg.find("нет кривой: точка не моделировалась") != std::string::npos, k.saysNone) << k.t.size();
    EXPECT_EQ(svg.find("Цена деления") != std::string::npos, !k.saysNone) << k.t.size();
  }
}

// Every text the drawing is given lands in exactly one <text>, in order.
std::vector<std::string> texts(const std::string& svg) {
  std::vector<std::string> out;
  for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const std::size_t from = svg.find('>', at) + 1;
    out.push_back(svg.substr(from, svg.find("</text>", from) - from));
  }
  return out;
}

// The subsection of the operating points' curves stands over curves or over
// the note of the points that have none: a check with neither (no points)
// gets no heading over nothing.
TEST(DocumentLayoutTest, HeadingOfCurvesOnlyOverCurvesOrTheirNote) {
  DesignState s;
  s.C = 5.0f;
  const std::string note = "Точки 1, 2, 3 не моделировались, так как они не достигаются (причина — в тексте проверки выше); их кривых нет.";
  for (auto [curves, withNote] : {std::pair{false, false}, {true, false}, {false, true}}) {
    DocumentContent content;
    content.check = DocumentCheck{};
    if (curves) content.check->plots.push_back({"Ток якоря", {"i", "А", "ток якоря", {0.0, 0.02}, {1.0, 2.0}, {}, true}});
    if (withNote) content.check->plotsNote = note;
    const DocumentLayout layout = layOutDocument(s, content, {});
    int headings = 0;
    for (const Block& b : layout.blocks) headings += b.outline == "5.3 Токи и напряжения рабочих точек";
    EXPECT_EQ(headings, curves || withNote ? 1 : 0) << curves << withNote;
  }
}

TEST(DocumentSvgTest, SheetsAreA4WithTheReportLinesAsText) {
  DesignState s;
  s.C = 5.0f;
  DocumentContent content;
  content.date = "2024-05-31";
  content.initialData = initialDataRows(s);
  content.results = resultRows(s);
  const std::vector<std::string> sheets = designDocumentSvgSheets(s, content, {"КП.1 ПЗ", "Кафедра", "Иванов", ""});
  ASSERT_GE(sheets.size(), 3u);
  std::vector<std::string> all;
  for (std::size_t n = 0; n < sheets.size(); ++n) {
    const std::string& svg = sheets[n];
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 595.28 841.89\""), std::string::npos) << n;
    EXPECT_NE(svg.find("<title>Расчет силовой схемы ТП-Д. C = 5"), std::string::npos) << n;
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    for (std::string& t : texts(svg)) all.push_back(std::move(t));
  }
  // The first sheet's inscription: the cells given, the date, the count.
  const std::vector<std::string> first = texts(sheets[0]);
  for (const std::string& cell : std::vector<std::string>{"КП.1 ПЗ", "Кафедра", "Иванов", "31.05.24", std::to_string(sheets.size())})
    EXPECT_NE(std::find(first.begin(), first.end(), cell), first.end()) << cell;
  // The report lines, each whole and in order (blanks kept).
  std::size_t at = 0;
  for (const std::string& line : reportLines(s)) {
    const std::string want = svgText(line);
    while (at < all.size() && all[at] != want) ++at;
    ASSERT_LT(at, all.size()) << "missing or out of order: " << line;
  }
  // The schematic, through the canvas's own writer.
  EXPECT_NE(sheets[0].find("<g"), std::string::npos);
  // Every text keeps its blanks by itself: a browser does not take the
  // root's xml:space down to the text and closed the report's columns up.
  std::size_t withRuns = 0;
  for (const std::string& svg : sheets) {
    for (std::size_t t = svg.find("<text "); t != std::string::npos; t = svg.find("<text ", t + 1)) {
      const std::string tag = svg.substr(t, svg.find('>', t) - t);
      const std::size_t from = t + tag.size() + 1;
      const std::string body = svg.substr(from, svg.find("</text>", from) - from);
      if (body.find("  ") == std::string::npos && !body.starts_with(' ')) continue;
      ++withRuns;
      EXPECT_NE(tag.find(" xml:space=\"preserve\""), std::string::npos) << body;
    }
  }
  EXPECT_GT(withRuns, 40u);
  // A browser without DejaVu (as most are off Linux) still sets the report
  // in a monospace face, and the rest without serifs.
  for (const std::string& svg : sheets) {
    for (std::size_t t = svg.find(" font-family=\""); t != std::string::npos; t = svg.find(" font-family=\"", t + 1)) {
      const std::size_t from = t + 14;
      const std::string family = svg.substr(from, svg.find('"', from) - from);
      EXPECT_TRUE(family == "DejaVu Sans Mono, monospace" || family == "DejaVu Sans, sans-serif") << family;
    }
  }
}

}  // namespace
}  // namespace tpd
