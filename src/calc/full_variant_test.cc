// Whole variants through the stage chain, one per circuit, with the same
// motor and network and the dialogue answers each circuit asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/stages.h"
#include "dialogue/number_format.h"
#include "report/report.h"
#include "testing/stage_harness.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// The answers, in dialogue order, grouped by the question blocks.
const std::string kEmf = "2\n0.2\n1.5\n1\n";                              // kIart, kRdt, U0, pUdr
// Same two answers as the bridge block but in the opposite order, because the dialogue asks for
// Ukz first here; swapping the blocks would feed 5 and 2 to the wrong fields.
const std::string kMidpointDrops = "5\n2\n";                              // Ukz, pUtr
const std::string kBridgeDrops = "2\n5\n";                                // pUtr, Ukz
const std::string kEqualizingDrops = "1\n10\n";                           // pUur, pIur
// Used in the key strings of circuits 0, 1 and 2 only; the bridge variants go straight on to the
// transformer answers.
const std::string kConnection = "2\n";                                    // star-star sizing
const std::string kTransformer = "2\n10\n230\n380\n100\n300\n5\n1\n2\n";  // tools 2, nameplate
const std::string kThyristor = "1.25\n1.5\n2\n1000\n1000\n40\n1000\n1.57\n";
const std::string kMotor = "2\n";  // not compensated
const std::string kLimitingReactor = "2\n0.002\n0.05\n30\n";
// Read by runEqualizingReactor: the tools offer, then Lurp and Rurp. The 0.01 and 0.05 come back
// in the expected totals and in the report of the repeat test.
const std::string kEqualizingReactor = "2\n0.01\n0.05\n";
const std::string kRipple = "5\n";
const std::string kSmoothing = "2\n0.5\n0.05\n30\n";

// One circuit with everything its run needs and should yield. Ismin decides which inductance
// governs: with 3 the critical one is larger, so Lpr is raised to it and both texts match; with 20
// the ripple value stays and they differ. In circuits 0 and 2 Lkr falls from .105587 to .01583805,
// the ratio 3 / 20, while the angle is unchanged.
struct Variant {
  float C;
  float Ismin;
  // All answers of the dialogue in one string, each ended by a line break; their order must follow
  // the route.
  std::string keys;
  std::vector<Stage::Proc> route;
  std::string resistance;  // the circuit-resistance line before the smoothing reactor
  // Expected numbers as printed, with the trailing space and a leading space or minus sign, so
  // they can be joined to the labels directly.
  const char *Amaks, *Lpr, *Lkr, *Ldr, *Lsum, *Rsum;
};

// The label must match the stage's text to the space. The transformerless circuits print Ra1 under
// the other label, with a different indent.
const char kRa[] = "  активное  сопротивление  силовой  цепи,Ом, Rа=";
const char kRa1[] = "    активное сопротивление силовой цепи,Ом, Rа1=";

// The position in the list equals the circuit number, and the later tests index it that way, so a
// new entry must not shift the others. In circuits 1 and 7 the extra "2" between ripple and
// smoothing answers the saturation question, and Lsum then includes the 0.01 of the equalizing
// reactor: .5319923 in circuit 7 against .5219923 in circuit 5.
std::vector<Variant> variants() {
  const std::vector<Stage::Proc> separate = {
      runConverterEmf,    runTransformerSizing, runTransformerSelection,   runThyristorStage,
      runMotorParameters, runTransformerPhase,  runInductanceRequirements, runSmoothingReactor};
  // Differs from the separate route by runEqualizingReactor alone. It comes after the motor and
  // transformer stages because it adds up Rtf, Rk, Rdv and Rdr, and before the inductance stage,
  // which reads the resulting Ra.
  const std::vector<Stage::Proc> joint = {
      runConverterEmf,      runTransformerSizing,      runTransformerSelection,
      runThyristorStage,    runMotorParameters,        runTransformerPhase,
      runEqualizingReactor, runInductanceRequirements, runSmoothingReactor};
  // No transformer stage appears here; runMotorParameters branches to the current-limiting
  // reactor, and the inductance entry is the one that takes Ra1.
  const std::vector<Stage::Proc> transformerless = {runConverterEmf,
                                                    runThyristorStage,
                                                    runMotorParameters,
                                                    runCurrentLimitingReactor,
                                                    runInductanceRequirementsTransformerless,
                                                    runSmoothingReactor};
  // The drop answers directly follow the EMF block. Circuits 3 and 4 have no such answers and use
  // kEmf by itself.
  const std::string midpoint = kEmf + kMidpointDrops;
  const std::string bridge = kEmf + kBridgeDrops;
  const std::string rest = kThyristor + kMotor;
  return {
      {.C = 0, .Ismin = 3,
       .keys = midpoint + kConnection + kTransformer + rest + kRipple + kSmoothing,
       .route = separate,
       .resistance = std::string(kRa) + " 1.562385 ",
       .Amaks = " 1.312561 ", .Lpr = " .105587 ", .Lkr = " .105587 ", .Ldr = " 8.496192E-02 ",
       .Lsum = " .5206251 ", .Rsum = " .9134146 "},
      {.C = 1, .Ismin = 3,
       .keys = midpoint + kEqualizingDrops + kConnection + kTransformer + rest +
               kEqualizingReactor + kRipple + "2\n" + kSmoothing,
       .route = joint,
       .resistance = std::string(kRa) + " 1.24897 ",
       .Amaks = " 1.351795 ", .Lpr = " .1075901 ", .Lkr = " .1075901 ", .Ldr = " 7.696507E-02 ",
       .Lsum = " .530625 ", .Rsum = " .9634146 "},
      {.C = 2, .Ismin = 20,
       .keys = midpoint + kConnection + kTransformer + rest + kRipple + kSmoothing,
       .route = separate,
       .resistance = std::string(kRa) + " 1.562385 ",
       .Amaks = " 1.312561 ", .Lpr = " .0945932 ", .Lkr = " 1.583805E-02 ",
       .Ldr = " 7.396813E-02 ", .Lsum = " .5206251 ", .Rsum = " .9134146 "},
      {.C = 3, .Ismin = 3,
       .keys = kEmf + rest + kLimitingReactor + kRipple + kSmoothing, .route = transformerless,
       .resistance = std::string(kRa1) + " 1.535556 ",
       .Amaks = " 1.44236 ", .Lpr = " 5.111148E-02 ", .Lkr = " 5.111148E-02 ",
       .Ldr = " 2.785367E-02 ", .Lsum = " .5232578 ", .Rsum = " 1.25 "},
      {.C = 4, .Ismin = 20,
       .keys = kEmf + rest + kLimitingReactor + kRipple + kSmoothing, .route = transformerless,
       .resistance = std::string(kRa1) + " 1.535556 ",
       .Amaks = " 1.44236 ", .Lpr = " 4.352674E-02 ", .Lkr = " 7.666721E-03 ",
       .Ldr = " 2.026893E-02 ", .Lsum = " .5232578 ", .Rsum = " 1.25 "},
      {.C = 5, .Ismin = 20,
       .keys = bridge + kTransformer + rest + kRipple + kSmoothing, .route = separate,
       .resistance = std::string(kRa) + " 1.562385 ",
       .Amaks = " 1.307939 ", .Lpr = " 2.116293E-02 ", .Lkr = " 3.72472E-03 ",
       .Ldr = "-8.294117E-04 ", .Lsum = " .5219923 ", .Rsum = " 1.276829 "},
      {.C = 6, .Ismin = 3,
       .keys = bridge + kEqualizingDrops + kTransformer + rest + kEqualizingReactor + kRipple +
               "1\n" + kSmoothing,
       .route = joint,
       .resistance = std::string(kRa) + " 1.612385 ",
       .Amaks = " 1.304446 ", .Lpr = " 2.504251E-02 ", .Lkr = " 2.504251E-02 ",
       .Ldr = "-6.949829E-03 ", .Lsum = " .5219923 ", .Rsum = " 1.376829 "},
      {.C = 7, .Ismin = 20,
       .keys = bridge + kEqualizingDrops + kTransformer + rest + kEqualizingReactor + kRipple +
               "2\n" + kSmoothing,
       .route = joint,
       .resistance = std::string(kRa) + " 1.612385 ",
       .Amaks = " 1.304446 ", .Lpr = " .0213434 ", .Lkr = " 3.756377E-03 ",
       .Ldr = "-1.064894E-02 ", .Lsum = " .5319923 ", .Rsum = " 1.326829 "},
      {.C = 8, .Ismin = 3,
       .keys = bridge + kTransformer + rest + kRipple + kSmoothing, .route = separate,
       .resistance = std::string(kRa) + " 1.562385 ",
       .Amaks = " 1.307939 ", .Lpr = " 2.483147E-02 ", .Lkr = " 2.483147E-02 ",
       .Ldr = " 2.839124E-03 ", .Lsum = " .5219923 ", .Rsum = " 1.276829 "},
  };
}

// The standard network and motor in every variant, with the pulse number as
// the circuit has it, and Pi as a drawn diagram leaves it.
void enterInitialData(DesignState& s, float C, float Ismin) {
  // Copied first, so that the assignments below have the last word. Fields written by an earlier
  // run and not covered here keep their values, which the repeat test relies on.
  copyInto(s, kStandardData);
  s.C = C;
  // runMotorParameters computes Wn as 2 * Pi * Nn / 60, so the expected figures depend on this
  // exact value.
  s.Pi = 3.141583f;
  // Needs C to be set already, since the pulse number is chosen by circuit.
  s.n = isMidpoint(s) ? 3.0f : 6.0f;
  s.Ismin = Ismin;
}

// The text as lines of their own in a transcript or report.
std::string wholeLine(const std::string& text) { return "\n" + text + "\n"; }

class FullVariant : public ::testing::TestWithParam<Variant> {};

// Runs the chain to its end and looks for each result on a line of its own. A negative Ldr is a
// regular outcome: in circuit 5 the required .02116293 lies below the .0219923 that the circuit
// has without the 0.5 of the reactor, which leaves about -.00083.
TEST_P(FullVariant, RunsToAnAcceptedSmoothingReactor) {
  const Variant& v = GetParam();
  StageHarness h(v.keys);
  enterInitialData(h.state, v.C, v.Ismin);
  runStageChain({runConverterEmf}, h.state, h.ports);
  const std::string t = h.transcript();

  EXPECT_THAT(t, HasSubstr(wholeLine(v.resistance)));
  EXPECT_THAT(t, HasSubstr(wholeLine(
                     std::string("   максимальный  угол  регулирования ,РАД, Aмакс=") + v.Amaks)));
  EXPECT_THAT(t, HasSubstr(wholeLine(
                     std::string("Предельно необх.значение индуктивности силовой цепи,Гн,  Lпр=") +
                     v.Lpr)));
  EXPECT_THAT(t, HasSubstr(wholeLine(
                     std::string("Критическая индуктивность силовой цепи,Гн,  Lкр=") + v.Lkr)));
  EXPECT_THAT(t, HasSubstr(wholeLine(
                     std::string("Расч.индуктивность сглаж.дросселя,Гн,          Lдр=") + v.Ldr)));
  EXPECT_THAT(t, EndsWith(std::string("Проверка стандарт.дросселя: Lсум>Lпр,Lсум>Lкр\n") +
                          "Lсум=" + v.Lsum + "ГнLдр.ст= .5 ГнLпр=" + v.Lpr + "ГнLкр=" + v.Lkr +
                          "Гн\n" + "Стандартный  дроссель удовлетворяет \n"));
  // By now Ra no longer holds the resistance printed earlier in the run: circuit 0 showed 1.562385
  // and ends with .9134146.
  EXPECT_EQ(formatNumber(h.state.Ra), v.Rsum);
  // A leftover answer would mean that some stage asked fewer questions than the key string
  // provides for.
  EXPECT_TRUE(h.keysUsedUp());
}

TEST_P(FullVariant, PassesTheStagesOfItsCircuit) {
  const Variant& v = GetParam();
  StageHarness h(v.keys);
  enterInitialData(h.state, v.C, v.Ismin);
  std::vector<Stage::Proc> passed;
  // Steps through the chain by hand so the stages can be recorded. The body stores the procedure
  // before the loop step runs it and replaces st with its successor; a Stage that tests false ends
  // the loop.
  for (Stage st{runConverterEmf}; st; st = st.run(h.state, h.ports)) passed.push_back(st.run);
  EXPECT_EQ(passed, v.route);
}

INSTANTIATE_TEST_SUITE_P(Circuits, FullVariant, ::testing::ValuesIn(variants()),
                         [](const auto& p) {
                           // The cast drops the decimal part: a float would give a name with a
                           // point, which GoogleTest does not accept.
                           return "c" + std::to_string(static_cast<int>(p.param.C));
                         });

// In = 0 and D = 0 divide by zero all along the chain: every stage still
// finishes with the ordinary answers, and the undefined values are marked.
TEST(FullVariantUndefined, ZeroCurrentAndRangeRunToTheEnd) {
  // Taken by value because the vector returned by variants() is gone after this statement.
  const Variant v = variants()[5];
  StageHarness h(v.keys);
  enterInitialData(h.state, v.C, v.Ismin);
  // Has to come after enterInitialData, which would otherwise put the standard values back.
  h.state.In = 0;
  h.state.D = 0;
  runStageChain({runConverterEmf}, h.state, h.ports);
  const std::string t = h.transcript();
  // Wmin is Wn / 0, hence infinite. 2 / In makes Rdv infinite too, and In * Rdv is then zero times
  // infinity, which is undefined and passes into Kd and Ke. Rdr divides by 1.5 * In and is
  // infinite.
  EXPECT_THAT(t, HasSubstr(wholeLine("   Wмин= ∞ 1/С Kд= НЕОПР. 1/В*С Kе= НЕОПР. В*С Rдр= ∞ Ом")));
  // The undefined Ke enters Edmin, and from there the cosine and the angle.
  EXPECT_THAT(t, HasSubstr(wholeLine("   максимальный  угол  регулирования ,РАД, Aмакс= НЕОПР. ")));
  EXPECT_THAT(t, EndsWith("Стандартный  дроссель удовлетворяет \n"));
  EXPECT_TRUE(h.keysUsedUp());
}

TEST(FullVariantRepeat, ACircuitWithoutTheEqualizingReactorKeepsTheEarlierOne) {
  // Keeps the vector alive for the two references below.
  const std::vector<Variant> all = variants();
  const Variant& first = all[1];
  const Variant& second = all[0];
  // One harness serves both runs, so the answers of circuit 0 must begin exactly where circuit 1
  // stops reading.
  StageHarness h(first.keys + second.keys);
  enterInitialData(h.state, first.C, first.Ismin);
  runStageChain({runConverterEmf}, h.state, h.ports);
  // The state is deliberately not reset. The route of circuit 0 has no runEqualizingReactor, so
  // nothing on it replaces the Lurp and Rurp typed before.
  enterInitialData(h.state, second.C, second.Ismin);
  runStageChain({runConverterEmf}, h.state, h.ports);

  RecordingPrinter printer;
  printReport(h.state, printer);
  const std::string& r = printer.out;
  // The equalizing reactor and current of circuit 1 stay; the totals are the
  // new circuit's.
  EXPECT_THAT(r, HasSubstr(wholeLine("ИНДУКТИВНОСТЬ                               Lур= .01 Гн\n"
                                     "АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rур= .05 Ом\n"
                                     "НОМИНАЛЬНЫЙ ТОК                             Iнур= 3 А")));
  // .9134146 belongs to circuit 0; a total carried over from circuit 1 would read .9634146.
  EXPECT_THAT(r,
              HasSubstr(wholeLine(std::string("СУММАРНОЕ АКТИВНОЕ СОПРОТИВЛЕНИЕ ЦЕПИ       Rсум=") +
                                  second.Rsum + "Ом")));
  EXPECT_THAT(r, HasSubstr(wholeLine("НОМЕР СИЛОВОЙ СХЕМЫ ЭЛЕКТРОПРИВОДА          С= 0 ")));
  EXPECT_TRUE(h.keysUsedUp());
}

}  // namespace
}  // namespace tpd
