/*
 * Tests the collected report lines and the finished PDF. Documents are built in memory from
 * ordinary and odd inputs, then judged by their leading bytes and by a count of page objects found
 * in the text. What the pages look like is not compared.
 */
#include "document/design_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "document/cairo_output.h"
#include "document/report_lines.h"

namespace tpd {
namespace {

int pageCount(const std::string& pdf) {
  int n = 0;
  // The space after "Page" keeps the "/Type /Pages" tree node out of the count.
  for (std::size_t at = pdf.find("/Type /Page %"); at != std::string::npos; at = pdf.find("/Type /Page %", at + 1)) ++n;
  return n;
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

// Whatever the state and the check hold, a document comes out: without a
// schematic for a code that names no circuit, with plots that have too few
// or unusable points left empty.
TEST(DesignDocumentTest, OddStatesAndChecksStillMakeADocument) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One code that names a circuit and three that do not, NaN among them.
  for (float code : {5.0f, 9.0f, -1.0f, nan}) {
    DesignState s;
    s.C = code;
    const std::string pdf = designDocumentPdf(s, {"01.01.2000", std::nullopt});
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-") << code;
    EXPECT_EQ(pageCount(pdf), 2) << code;
  }
  const double inf = std::numeric_limits<double>::infinity();
  DocumentCheck check;
  // A page holds 70 lines at a leading of 10.6, so 120 need two.
  check.verdictLines = std::vector<std::string>(120, "строка");  // more than a page
  check.plots = {
      {"пусто", "i, А", {}, {}, std::nullopt, ""},
      {"одна точка", "i, А", {0.0}, {1.0}, 1.0, "цель"},
      {"разной длины", "i, А", {0.0, 1.0}, {1.0}, std::nullopt, ""},
      {"постоянная", "i, А", {0.0, 0.01, 0.02}, {3.0, 3.0, 3.0}, 3.0, "цель"},
      {"бесконечность", "u, В", {0.0, 0.01}, {1.0, inf}, std::nullopt, ""},
      {"обычная", "u, В", {0.0, 0.01, 0.02}, {-1.0, 2.0, 0.5}, 0.0, "цель"},
  };
  DesignState s;
  s.C = 5.0f;
  const std::string pdf = designDocumentPdf(s, {"01.01.2000", check});
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // Two pages of report and two of verdict lines are the least; the plots may add more.
  EXPECT_GE(pageCount(pdf), 4);
}

struct FontCaches : testing::Environment {
  void TearDown() override { releaseFontCaches(); }
};
// Registered during static initialisation, before the tests run; googletest owns the object and
// calls TearDown after the last test.
const auto* const kFontCaches = testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
}  // namespace tpd
