/*
 * Feeds hand-set figures to the text and JSON reports and compares what they print, character for
 * character where layout matters. The figures come from two builders, one for a single operating
 * point and one for the whole result; the circuit, with its limits and its form of control, comes
 * from a finished design picked by number. Verdict flags are set by hand too and do not follow
 * from the figures, so a test that alters a figure or a reached flag has to mind the verdicts
 * itself.
 */
#include "verify/verify_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "verify/design_fixture.h"

namespace tpd {
namespace {

// Fills one operating point from the few values the tests vary; the rest are constants, so an
// expected string can be worked out from the call alone.
PointFigures point(bool reached, double target, double alpha, double emf, double ud, double id, double idMin,
                   double ripple, std::optional<double> iur) {
  PointFigures p;
  p.reached = reached;
  p.targetCurrent = target;
  p.steadyCurrent = id;
  p.alpha = alpha;
  p.emf = emf;
  p.udMean = ud;
  p.idMean = id;
  p.idMin = idMin;
  // Keeps idMax - idMin equal to the 0.2 A given as ripplePP below.
  p.idMax = idMin + 0.2;
  p.rippleRmsPercent = ripple;
  p.ripplePP = 0.2;
  // The same 1 % of a 30 A rated current that the table prints as "> 0.3": a least current of 0.2
  // A counts as interrupted, 29.9 A as continuous.
  p.continuous = idMin > 0.3;
  p.iurMean = iur;
  // The loops differ by 1 A so that a report mixing them up would show: 4.2 gives 4.2 and 3.2.
  if (iur) p.iurLoops = {*iur, *iur - 1};
  p.converters = {{"forward", id + 1, id + 1}, {"reverse", 1, 1}};
  // Positional, so the order of the fields matters: mean, RMS, peak, reverse peak, forward peak,
  // loss.
  p.valves = {10, 17, 31, 300, 280, 16};
  p.secondaryRmsMax = 24.3;
  p.t = {0, 0.01, 0.02};  // a run of its own
  p.ud = {ud, ud, ud};
  p.id = {id, id, id};
  return p;
}

// The whole result for a joint-control circuit. Points 1 and 2 are reached; the argument decides
// point 3 and, with it, the nominal, valve and secondary verdicts.
CheckResult figures(bool nominalReached) {
  CheckResult r;
  r.lowestFull = point(true, 30, 1.3, 19.64, 45, 30, 29.9, 0.25, 2.1);
  r.lowestLeast = point(true, 3, 1.45, 19.64, 21, 3, 0.2, 0.9, 4.2);
  // When missed, the point settles at 24 A instead of 30 A, yet idMin and the ripple stay filled
  // in: the reports have to hide them, and the tests can tell if they do not.
  r.nominal = point(nominalReached, 30, 0.65, 196.4, 221.6, nominalReached ? 30.0 : 24.0, 29.8, 0.16, 2.5);
  if (!nominalReached) r.nominal.reason = "Uнн = 150 В даёт Ud0 = 203 В, нужно Edo = 258 В";
  // The largest of 2.1, 4.2 and 2.5 A, found at point 2; it exceeds the 3 A limit, hence
  // equalizingOk is false below.
  r.iurMean = 4.2;
  r.iurPoint = 2;
  r.valves = {10, 17, 31, 300, 280, 16};
  r.secondaryRmsMax = 24.3;
  r.rippleOk = true;
  r.continuityOk = false;
  r.nominalOk = nominalReached;
  r.equalizingOk = false;
  // The valve figures are the same either way, so with the nominal point missed these rows fail
  // although every figure is within its limit.
  r.valveCurrentOk = r.valveRmsOk = r.valveReverseOk = r.valveForwardOk = r.valveLossOk = nominalReached;
  r.secondaryOk = nominalReached;
  return r;
}

TEST(VerifyReport, JsonHoldsEveryFigureUnderItsName) {
  Circuit c = *circuitFromDesign(finishedDesign(7)).circuit;
  // Parsing the output back makes the comparisons independent of spacing and key order; doubles
  // survive the round trip, so exact equality holds.
  nlohmann::json j = nlohmann::json::parse(jsonReport(c, figures(true)));
  EXPECT_EQ(j["format"], "tpd-verify");
  EXPECT_EQ(j["version"], 1);
  EXPECT_EQ(j["lowest_speed_full_current"]["alpha"], 1.3);
  EXPECT_EQ(j["lowest_speed_full_current"]["ripple_rms_percent"], 0.25);
  EXPECT_EQ(j["lowest_speed_least_load"]["emf"], 19.64);
  EXPECT_EQ(j["lowest_speed_least_load"]["id_min"], 0.2);
  EXPECT_EQ(j["lowest_speed_least_load"]["continuous"], false);
  EXPECT_EQ(j["lowest_speed_least_load"]["target_current"], 3);
  EXPECT_EQ(j["nominal"]["ud_mean"], 221.6);
  // The fixture gives the forward converter id + 1, here 30 + 1 = 31; the parser's integer 31
  // equals the report's 31.0.
  EXPECT_EQ(j["nominal"]["converters"][0], nlohmann::json::parse(R"({"name":"forward","plus_mean":31,"minus_mean":31})"));
  EXPECT_EQ(j["nominal"]["valves"]["reverse_peak_max"], 300);
  EXPECT_EQ(j["nominal"]["equalizing_mean"], 2.5);
  EXPECT_EQ(j["nominal"]["secondary_rms_max"], 24.3);
  // The point's name and the loops are both looked up through iurPoint, so 2 must lead to the
  // second key and to that point's 4.2 and 3.2.
  EXPECT_EQ(j["equalizing"], nlohmann::json::parse(R"({"target":3,"max":4.2,"point":"lowest_speed_least_load","loops":[4.2,3.2]})"));
  EXPECT_EQ(j["verdict"], nlohmann::json::parse(R"({"ripple":true,"continuity":false,"nominal":true,"equalizing":false,
      "valve_current":true,"valve_rms":true,"valve_reverse":true,"valve_forward":true,"valve_loss":true,
      "secondary_rms":true})"));
  // Every point has the same keys.
  for (const char* key : {"lowest_speed_least_load", "nominal"}) {
    std::vector<std::string> a, b;
    for (auto& [k, v] : j["lowest_speed_full_current"].items()) a.push_back(k);
    for (auto& [k, v] : j[key].items()) b.push_back(k);
    EXPECT_EQ(a, b) << key;
  }
  // The two nulls have different sources: the "equalizing" object depends on the circuit's joint
  // control, the verdict on the optional flag being empty.
  CheckResult single = figures(true);
  single.iurMean.reset();
  single.equalizingOk.reset();
  nlohmann::json k = nlohmann::json::parse(jsonReport(*circuitFromDesign(finishedDesign(5)).circuit, single));
  EXPECT_TRUE(k["equalizing"].is_null());
  EXPECT_TRUE(k["verdict"]["equalizing"].is_null());
  // Without a transformer (C = 3, 4) there is no secondary to judge.
  CheckResult reactor = single;
  reactor.secondaryOk.reset();
  // The verdict and each point's figure are separate optionals, so both are cleared; the table row
  // depends on the verdict alone.
  for (PointFigures* p : {&reactor.lowestFull, &reactor.lowestLeast, &reactor.nominal}) p->secondaryRmsMax.reset();
  nlohmann::json m = nlohmann::json::parse(jsonReport(*circuitFromDesign(finishedDesign(3)).circuit, reactor));
  EXPECT_TRUE(m["nominal"]["secondary_rms_max"].is_null());
  EXPECT_TRUE(m["verdict"]["secondary_rms"].is_null());
  EXPECT_EQ(textReport(*circuitFromDesign(finishedDesign(3)).circuit, reactor).find("вторичной"), std::string::npos);
}

TEST(VerifyReport, APointNotReachedShowsNoTransientFigures) {
  Circuit c = *circuitFromDesign(finishedDesign(7)).circuit;
  nlohmann::json j = nlohmann::json::parse(jsonReport(c, figures(false)));
  const nlohmann::json& n = j["nominal"];
  EXPECT_EQ(n["reached"], false);
  // The fixture did set these three, so null here proves that the report withholds them.
  EXPECT_TRUE(n["ripple_rms_percent"].is_null() && n["ripple_pp"].is_null() && n["id_min"].is_null());
  EXPECT_EQ(n["reason"], "Uнн = 150 В даёт Ud0 = 203 В, нужно Edo = 258 В");
  std::string text = textReport(c, figures(false));
  EXPECT_NE(text.find("   точка не достигается: ток установится 24 А вместо 30 А\n"
                      "   Uнн = 150 В даёт Ud0 = 203 В, нужно Edo = 258 В\n"),
            std::string::npos)
      << text;
  // Only the nominal point has a ripple of 0.16, so this search cannot hit the lines of the other
  // two.
  EXPECT_EQ(text.find("1-я гарм.=0.16"), std::string::npos);
  EXPECT_NE(text.find("ток Iн при Wн, А                      не достиг.    30±0.3      не выполнено\n"), std::string::npos);
  // A point settled without a run of its own: the current the loop cannot
  // exceed says so, and no voltage is shown that nothing measured.
  CheckResult bounded = figures(false);
  // Without time samples the point counts as not simulated; its 24 A then reads as an upper bound
  // instead of a settled current.
  bounded.nominal.t.clear();
  const std::string boundedText = textReport(c, bounded);
  // Ending the match with "4. " proves that no Ud line follows the reason.
  EXPECT_NE(boundedText.find("   точка не достигается: ток не более 24 А вместо 30 А\n"
                             "   Uнн = 150 В даёт Ud0 = 203 В, нужно Edo = 258 В\n"
                             "4. "),
            std::string::npos)
      << boundedText;
  EXPECT_TRUE(nlohmann::json::parse(jsonReport(c, bounded))["nominal"]["ud_mean"].is_null());
  // With no point reached the valves have no figures either, rather than zeros.
  EXPECT_NE(text.find("5. Вентиль: Iср=10 А"), std::string::npos) << text;
  // The nominal point is already missed in this result, which leaves none reached.
  bounded.lowestFull.reached = bounded.lowestLeast.reached = false;
  EXPECT_NE(textReport(c, bounded).find("5. Вентиль: не достиг.\n"), std::string::npos);
}

// A valve row whose figure is within its limit fails while a point is not
// reached: the foot of the table says why, and only then.
TEST(VerifyReport, TheTableSaysWhyARowWithinItsLimitFails) {
  struct Case {
    int circuit;
    bool full, least, nominal;
    const char* foot;  // nullptr: none
  } cases[] = {
      {7, true, true, false,
       "действующий ток вторичной обмотки, А  24.3          <= 25.13    не выполнено\n"
       "Уравнительный ток, вентиль и обмотка: наибольшие значения в точках 1, 2;\n"
       "точка 3 не достигается, поэтому эти требования не выполнены.\n"},
      {5, true, false, false,
       "не выполнено\nВентиль и вторичная обмотка: наибольшие значения в точке 1;\n"
       "точки 2, 3 не достигаются, поэтому эти требования не выполнены.\n"},
      {5, true, true, true, nullptr},
      {5, false, false, false, nullptr},
  };
  for (const Case& k : cases) {
    Circuit c = *circuitFromDesign(finishedDesign(k.circuit)).circuit;
    // Only the reached flags are changed afterwards; the verdicts still follow k.nominal, which is
    // false in both cases that expect a foot.
    CheckResult r = figures(k.nominal);
    r.lowestFull.reached = k.full;
    r.lowestLeast.reached = k.least;
    const std::string text = textReport(c, r);
    if (k.foot) {
      // The foot must be the last text of the report. The first case also includes the row above
      // it, 24.3 against 25.13, to show a failed row within its limit.
      EXPECT_TRUE(text.ends_with(k.foot)) << text;
    } else {
      EXPECT_EQ(text.find("наибольшие значения"), std::string::npos) << text;
    }
  }
}

// Checks the table's exact columns first, then the breaking of long lines, and last the 80-column
// bound over all the texts gathered on the way.
TEST(VerifyReport, TheTablePrintsTheCriterionItApplies) {
  Circuit c = *circuitFromDesign(finishedDesign(7)).circuit;
  std::string text = textReport(c, figures(true));
  const char* rows[] = {
      "1-я гармоника тока при Wмин, %        0.25          <= 5        выполнено\n",
      // Continuity is more than 1 % of In.
      "наименьший ток при Iс.мин, А          0.2           > 0.3       не выполнено\n",
      "ток Iн при Wн, А                      30            30±0.3      выполнено\n",
      "уравнительный ток (точка 2), А        4.2           <= 3        не выполнено\n",
      "средний ток вентиля, А                10            <= 40       выполнено\n",
      "действующий ток вентиля, А            17            <= 62.8     выполнено\n",
      "обратное напряжение вентиля, В        300           <= 1000     выполнено\n",
      "прямое напряжение вентиля, В          280           <= 1000     выполнено\n",
      "потери в вентиле, Вт                  16            <= 99.44    выполнено\n",
      "действующий ток вторичной обмотки, А  24.3          <= 25.13    выполнено\n",
  };
  for (const char* row : rows) EXPECT_NE(text.find(row), std::string::npos) << row << text;
  // All three points are reached, so each shows its own current; the row above names only the
  // largest.
  EXPECT_NE(text.find("4. Уравнительный ток в точках 1, 2, 3: 2.1 А 4.2 А 2.5 А (Iур 3 А)\n"), std::string::npos);
  // Every line fits the 80-column screen, with figures of full width too
  // (the valves' line, a reason of the loop's bound, the equalizing line
  // with a point not reached); a line broken for it loses no word, and no
  // unit leaves its figure.
  CheckResult wide = figures(false);
  // Four-digit figures push the valves' line past the screen; the break is expected before "P=",
  // the last figure name that fits.
  wide.valves = {12.34, 17.66, 31.49, 377.1, 325.6, 18.51};
  wide.nominal.reason = "сопротивление контура 401.6 Ом при э.д.с. 19.64 В не пропускает больше ни при каком угле";
  wide.lowestFull.iurMean = 0.7814;
  wide.lowestLeast.iurMean = 0.4104;
  // Changed only after the first text was made, so the "<= 3" row checked above is not affected.
  c.Iur = 0.1234;
  std::string wideText = textReport(c, wide);
  EXPECT_NE(wideText.find("5. Вентиль: Iср=12.34 А Iд=17.66 А Iмакс=31.49 А Uобр=377.1 В Uпр=325.6 В\n"
                          "   P=18.51 Вт\n"),
            std::string::npos)
      << wideText;
  // No word here starts a named figure, so the line breaks at the last ordinary blank that fits.
  EXPECT_NE(wideText.find("   сопротивление контура 401.6 Ом при э.д.с. 19.64 В не пропускает больше ни при\n"
                          "   каком угле\n"),
            std::string::npos)
      << wideText;
  // The blank after "(Iур" would also fit, but a break before the bracket is preferred, which
  // keeps the limit in one piece.
  EXPECT_NE(wideText.find("4. Уравнительный ток в точках 1, 2, 3: 0.7814 А 0.4104 А не достиг.\n"
                          "   (Iур 0.1234 А)\n"),
            std::string::npos)
      << wideText;
  // A name, its "=" and its figure stay on one line.
  CheckResult low = figures(false);
  low.nominal.reason = "Uнн = 230 В при U1л = 220 В и Uвв = 380 В даёт Ud0 = 179.8 В, нужно Edo = 256 В";
  const std::string lowText = textReport(c, low);
  // The line is 82 characters long. The blanks around the last "=" and the one before its unit are
  // refused, so the whole of "Edo = 256 В" moves down.
  EXPECT_NE(lowText.find("   Uнн = 230 В при U1л = 220 В и Uвв = 380 В даёт Ud0 = 179.8 В, нужно\n"
                         "   Edo = 256 В\n"),
            std::string::npos)
      << lowText;
  wideText += lowText;
  // A criterion as wide as its column still stands apart from the verdict.
  c.ratedLoss = 9.944e7;
  // The RMS limit is the form factor times this current: 1.57 * 4e7 = 6.28e7.
  c.ratedCurrent = 4e7;
  const std::string huge = textReport(c, figures(true));
  // "<= 9.944e+07" fills all 12 characters of its column, so the blank after it comes from the
  // padding's minimum of one.
  EXPECT_NE(huge.find("потери в вентиле, Вт                  16            <= 9.944e+07 выполнено\n"), std::string::npos)
      << huge;
  EXPECT_NE(huge.find("действующий ток вентиля, А            17            <= 6.28e+07 выполнено\n"), std::string::npos)
      << huge;
  // Each report ends in a newline, so the joined texts keep their lines apart and the find below
  // succeeds on every round.
  text += wideText + huge;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    std::size_t chars = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so a two-byte Cyrillic letter adds one.
    for (unsigned char ch : line) chars += (ch & 0xC0) != 0x80;
    EXPECT_LE(chars, 80u) << line;
    start = end + 1;
  }
}

}  // namespace
}  // namespace tpd
