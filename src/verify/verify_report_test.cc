/*
 * Checks both reports against hand-made results, so no simulation runs; the fixture designs supply
 * just the circuit limits and ratings. The JSON is parsed and read by key, while the text is
 * matched row by row with its exact column spacing.
 */
#include "verify/verify_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "verify/design_fixture.h"

namespace tpd {
namespace {

// The point figures are filled by position, so reordering the fields of PointFigures shifts these
// values. With `nominalReached` false, point 3 falls to angle 0 and 24 A, and its two verdicts
// become false.
CheckResult figures(bool nominalReached) {
  CheckResult r;
  r.lowestFull = {true, 1.3, 19.64, 45, 30, 29.9, 30.1, 0.25, 0.2, true, std::nullopt, {}, {}, {}};
  r.lowestLeast = {true, 1.3, 35.7, 52, 3, 0.2, 5.8, 0.9, 5.6, false, std::nullopt, {}, {}, {}};
  r.nominal = {nominalReached, nominalReached ? 0.65 : 0.0, 196.4, 221.6, nominalReached ? 30.0 : 24.0, 29.8, 30.2,
               0.16, 0.15, true, 2.5, {}, {}, {}};
  r.iurMean = 2.5;
  r.rippleOk = true;
  r.continuityOk = false;
  r.nominalOk = nominalReached;
  r.equalizingOk = nominalReached;
  return r;
}

TEST(VerifyReport, JsonHoldsEveryFigureUnderItsName) {
  Circuit c = *circuitFromDesign(finishedDesign(7)).circuit;
  nlohmann::json j = nlohmann::json::parse(jsonReport(c, figures(true)));
  EXPECT_EQ(j["format"], "tpd-verify");
  EXPECT_EQ(j["version"], 1);
  EXPECT_EQ(j["lowest_speed_full_current"]["alpha"], 1.3);
  EXPECT_EQ(j["lowest_speed_full_current"]["ripple_rms_percent"], 0.25);
  EXPECT_EQ(j["lowest_speed_least_load"]["emf"], 35.7);
  EXPECT_EQ(j["lowest_speed_least_load"]["id_min"], 0.2);
  EXPECT_EQ(j["lowest_speed_least_load"]["continuous"], false);
  EXPECT_EQ(j["nominal"]["ud_mean"], 221.6);
  EXPECT_EQ(j["equalizing"]["iur_mean"], 2.5);
  // Both sides are parsed, so neither key order nor spacing matters.
  EXPECT_EQ(j["verdict"], nlohmann::json::parse(R"({"ripple":true,"continuity":false,"nominal":true,"equalizing":true})"));
  // Clearing both optionals imitates a circuit without joint control; each must come out as null.
  CheckResult single = figures(true);
  single.iurMean.reset();
  single.equalizingOk.reset();
  nlohmann::json k = nlohmann::json::parse(jsonReport(*circuitFromDesign(finishedDesign(5)).circuit, single));
  EXPECT_TRUE(k["equalizing"].is_null());
  EXPECT_TRUE(k["verdict"]["equalizing"].is_null());
}

TEST(VerifyReport, TheTableGivesBothNumbersAndSaysWhatIsNotReached) {
  Circuit c = *circuitFromDesign(finishedDesign(7)).circuit;
  std::string text = textReport(c, figures(false));
  EXPECT_NE(text.find("1-я гармоника тока при Wмин, %        0.25          <= 5        выполнено\n"), std::string::npos)
      << text;
  // 0.2 is above 0 and yet the row says "не выполнено": the report prints the given flag and does
  // not compare the numbers.
  EXPECT_NE(text.find("наименьший ток при Iс.мин, А          0.2           > 0         не выполнено\n"),
            std::string::npos);
  EXPECT_NE(text.find("   точка не достигается: при угле 0 ток 24 А вместо 30 А\n"), std::string::npos);
  // iurMean is 2.5 here, but the unreached point 3 keeps it out of the table.
  EXPECT_NE(text.find("уравнительный ток, А                  не достиг.    <= 3        не выполнено\n"),
            std::string::npos);
  // Every line fits the 80-column screen.
  std::size_t start = 0;
  while (start < text.size()) {
    // Relies on the report ending in a newline, so that the last line is found too and `start`
    // reaches the end.
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    std::size_t chars = 0;
    // Counts each byte except UTF-8 continuation bytes (10xxxxxx): "А" is D0 90, and D0 alone is
    // counted.
    for (unsigned char ch : line) chars += (ch & 0xC0) != 0x80;
    EXPECT_LE(chars, 80u) << line;
    start = end + 1;
  }
}

}  // namespace
}  // namespace tpd
