/*
 * Covers the sheets made from a design file's text and the replay of a check from its point texts.
 * The first test passes hand-made points to documentSheets and searches the SVG for strings. The
 * second runs checkDesign over a simulator with constant output, takes the texts RecordedJobs
 * kept, and compares what replayedCheck makes of them with the run's own result.
 */
#include "web/web_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/design_file.h"
#include "verify/design_fixture.h"
#include "verify/point_check.h"
#include "web/check_points.h"

namespace tpd {
namespace {

bool anySheetHas(const std::vector<std::string>& sheets, const std::string& text) {
  for (const std::string& s : sheets)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

constexpr const char* kSection = "Проверка расчета моделированием";

// Three points reached, as a job hands each back.
std::vector<std::string> reachedPoints() {
  std::vector<std::string> texts;
  for (int k = 0; k < 3; ++k) {
    PointCheck p;
    // For k = 0, 1, 2 the three currents are 30, 20 and 10; the id samples below stay the same for
    // each point.
    p.figures.targetCurrent = p.figures.idMean = p.figures.steadyCurrent = 30.0 - 10 * k;
    p.figures.t = {0, 0.01, 0.02};
    p.figures.ud = {200, 210, 205};
    p.figures.id = {29, 31, 30};
    texts.push_back(encodePointCheck(p));
  }
  return texts;
}

// The day and the inscription are the design file's and the page's; the
// check's section comes only with point texts that judge to a result.
TEST(DocumentSheets, TheDesignFileGivesTheDayTheInscriptionAndWithItsPointsTheCheck) {
  const std::string design = encodeDesign(finishedDesign(5), "2024-05-31");
  const std::vector<std::string> checked = documentSheets(design, reachedPoints(), {"КП.1", "Кафедра", "Иванов", "Петров"});
  ASSERT_FALSE(checked.empty());
  // The day goes in as 2024-05-31 and is looked for as 31.05.24, so its rewriting for the document
  // is tested too.
  for (const char* text : {kSection, "31.05.24", "КП.1", "Кафедра", "Иванов", "Петров"})
    EXPECT_TRUE(anySheetHas(checked, text)) << text;

  const std::vector<std::string> unchecked = documentSheets(design, {}, {"КП.2", "", "", ""});
  ASSERT_FALSE(unchecked.empty());
  EXPECT_FALSE(anySheetHas(unchecked, kSection));
  EXPECT_FALSE(anySheetHas(unchecked, "КП.1"));
  EXPECT_TRUE(anySheetHas(unchecked, "КП.2"));

  std::vector<std::string> cut = reachedPoints(), two = reachedPoints();
  // One set has its middle text cut in half, the other lacks its third text; both must give the
  // same number of sheets as no points at all.
  cut[1].resize(cut[1].size() / 2);
  two.pop_back();
  for (const auto& points : {cut, two}) {
    const std::vector<std::string> sheets = documentSheets(design, points, {});
    EXPECT_EQ(sheets.size(), unchecked.size());
    EXPECT_FALSE(anySheetHas(sheets, kSection));
  }
  // Whole points do not help when the design text itself gives no state.
  EXPECT_TRUE(documentSheets("{}", reachedPoints(), {}).empty());
}

// The check judged again from its kept texts is the one the jobs made.
TEST(CheckPoints, TheKeptTextsJudgeAsTheRunDid) {
  struct Steady : CircuitSimulator {
    SimulationResult run(const std::string&, const std::vector<std::string>& vectors, double stop) override {
      SimulationResult r;
      r.ok = true;
      // Both ends are included: 201 samples from 0 to stop, and each requested vector gets as many
      // values.
      for (int n = 0; n <= 200; ++n) r.time.push_back(stop * n / 200);
      for (const std::string& v : vectors) r.vectors[v] = std::vector<double>(r.time.size(), 1.0);
      return r;
    }
  };
  RecordedJobs jobs;
  const DesignState s = finishedDesign(5);
  const DesignCheck ran = checkDesign(s, {jobs, [] { return std::make_unique<Steady>(); }});
  ASSERT_TRUE(ran.circuit);
  ASSERT_TRUE(ran.outcome.result) << ran.outcome.error;
  const std::vector<std::string> texts = jobs.texts();
  ASSERT_EQ(texts.size(), 3u);
  const DesignCheck again = replayedCheck(s, texts);
  ASSERT_TRUE(again.outcome.result) << again.outcome.error;
  const CheckResult &a = *again.outcome.result, &r = *ran.outcome.result;
  EXPECT_EQ(a.netlist, r.netlist);
  // Doubles are compared exactly, so a point text that lost digits of these figures would fail
  // here.
  EXPECT_EQ(a.nominal.idMean, r.nominal.idMean);
  EXPECT_EQ(a.lowestFull.rippleRmsPercent, r.lowestFull.rippleRmsPercent);
  EXPECT_EQ(a.lowestLeast.id, r.lowestLeast.id);
  EXPECT_EQ(a.rippleOk, r.rippleOk);
  EXPECT_EQ(a.valveLossOk, r.valveLossOk);
  // Two empty optionals would compare equal, so the run must have a value for the next line to
  // prove anything.
  ASSERT_TRUE(r.nominal.secondaryRmsMax);
  EXPECT_EQ(a.nominal.secondaryRmsMax, r.nominal.secondaryRmsMax);
  EXPECT_EQ(a.secondaryOk, r.secondaryOk);
  EXPECT_FALSE(replayedCheck(s, {texts[0]}).outcome.result);
}

}  // namespace
}  // namespace tpd
