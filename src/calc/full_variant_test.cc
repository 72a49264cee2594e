// Whole variants through the stage chain, one per circuit, with the same
// motor and network and the dialogue answers each circuit asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/stages.h"
#include "dialogue/dialogue_harness.h"
#include "dialogue/number_format.h"
#include "report/report.h"

namespace tpd {
namespace {

// The answers, in dialogue order, grouped by the question blocks.
const std::string kEmf = "2\n0.2\n1.5\n1\n";                              // kIart, kRdt, U0, pUdr
const std::string kMidpointDrops = "5\n2\n";                              // Ukz, pUtr
const std::string kBridgeDrops = "2\n5\n";                                // pUtr, Ukz
const std::string kEqualizingDrops = "1\n10\n";                           // pUur, pIur
const std::string kConnection = "2\n";                                    // star-star sizing
const std::string kTransformer = "2\n10\n230\n380\n100\n300\n5\n1\n2\n";  // tools 2, nameplate
const std::string kThyristor = "1.25\n1.5\n2\n1000\n1000\n40\n1000\n1.57\n";
const std::string kMotor = "2\n";  // not compensated
const std::string kLimitingReactor = "2\n0.002\n0.05\n30\n";
const std::string kEqualizingReactor = "2\n0.01\n0.05\n";
const std::string kRipple = "5\n";
const std::string kSmoothing = "2\n0.5\n0.05\n30\n";

struct Variant {
  float C;
  float Ismin;
  std::string keys;
  std::vector<Stage::Proc> route;
  std::string resistance;  // the circuit-resistance line before the smoothing reactor
  const char *Amaks, *Lpr, *Lkr, *Ldr, *Lsum, *Rsum;
};

const char kRa[] = "  активное  сопротивление  силовой  цепи,Ом, Rа=";
const char kRa1[] = "    активное сопротивление силовой цепи,Ом, Rа1=";

std::vector<Variant> variants() {
  const std::vector<Stage::Proc> separate = {
      runConverterEmf,    runTransformerSizing, runTransformerSelection,   runThyristorStage,
      runMotorParameters, runTransformerPhase,  runInductanceRequirements, runSmoothingReactor};
  const std::vector<Stage::Proc> joint = {
      runConverterEmf,      runTransformerSizing,      runTransformerSelection,
      runThyristorStage,    runMotorParameters,        runTransformerPhase,
      runEqualizingReactor, runInductanceRequirements, runSmoothingReactor};
  const std::vector<Stage::Proc> transformerless = {runConverterEmf,
                                                    runThyristorStage,
                                                    runMotorParameters,
                                                    runCurrentLimitingReactor,
                                                    runInductanceRequirementsTransformerless,
                                                    runSmoothingReactor};
  const std::string midpoint = kEmf + kMidpointDrops;
  const std::string bridge = kEmf + kBridgeDrops;
  const std::string rest = kThyristor + kMotor;
  return {
      {0, 3, midpoint + kConnection + kTransformer + rest + kRipple + kSmoothing, separate,
       std::string(kRa) + " 1.562385 ", " 1.312561 ", " .105587 ", " .105587 ", " 8.496192E-02 ",
       " .5206251 ", " .9134146 "},
      {1, 3,
       midpoint + kEqualizingDrops + kConnection + kTransformer + rest + kEqualizingReactor +
           kRipple + "2\n" + kSmoothing,
       joint, std::string(kRa) + " 1.24897 ", " 1.351795 ", " .1075901 ", " .1075901 ",
       " 7.696507E-02 ", " .530625 ", " .9634146 "},
      {2, 20, midpoint + kConnection + kTransformer + rest + kRipple + kSmoothing, separate,
       std::string(kRa) + " 1.562385 ", " 1.312561 ", " .0945932 ", " 1.583805E-02 ",
       " 7.396813E-02 ", " .5206251 ", " .9134146 "},
      {3, 3, kEmf + rest + kLimitingReactor + kRipple + kSmoothing, transformerless,
       std::string(kRa1) + " 1.535556 ", " 1.44236 ", " 5.111148E-02 ", " 5.111148E-02 ",
       " 2.785367E-02 ", " .5232578 ", " 1.25 "},
      {4, 20, kEmf + rest + kLimitingReactor + kRipple + kSmoothing, transformerless,
       std::string(kRa1) + " 1.535556 ", " 1.44236 ", " 4.352674E-02 ", " 7.666721E-03 ",
       " 2.026893E-02 ", " .5232578 ", " 1.25 "},
      {5, 20, bridge + kTransformer + rest + kRipple + kSmoothing, separate,
       std::string(kRa) + " 1.562385 ", " 1.307939 ", " 2.116293E-02 ", " 3.72472E-03 ",
       "-8.294117E-04 ", " .5219923 ", " 1.276829 "},
      {6, 3,
       bridge + kEqualizingDrops + kTransformer + rest + kEqualizingReactor + kRipple + "1\n" +
           kSmoothing,
       joint, std::string(kRa) + " 1.612385 ", " 1.304446 ", " 2.504251E-02 ", " 2.504251E-02 ",
       "-6.949829E-03 ", " .5219923 ", " 1.376829 "},
      {7, 20,
       bridge + kEqualizingDrops + kTransformer + rest + kEqualizingReactor + kRipple + "2\n" +
           kSmoothing,
       joint, std::string(kRa) + " 1.612385 ", " 1.304446 ", " .0213434 ", " 3.756377E-03 ",
       "-1.064894E-02 ", " .5319923 ", " 1.326829 "},
      {8, 3, bridge + kTransformer + rest + kRipple + kSmoothing, separate,
       std::string(kRa) + " 1.562385 ", " 1.307939 ", " 2.483147E-02 ", " 2.483147E-02 ",
       " 2.839124E-03 ", " .5219923 ", " 1.276829 "},
  };
}

// The network and motor of every variant; the pulse number as the circuit
// has it, and Pi as a drawn diagram leaves it.
void enterInitialData(DesignState& s, float C, float Ismin) {
  s.C = C;
  s.Pi = 3.141583f;
  s.U1l = 380;
  s.fs = 50;
  s.Us = 10;
  s.Pnom = 5.5f;
  s.In = 30;
  s.Nn = 1000;
  s.Un = 220;
  s.P = 2;
  s.A = 1;
  s.Rya = 0.5f;
  s.n = isMidpoint(s) ? 3.0f : 6.0f;
  s.Lyats = 0.01f;
  s.m = 3;
  s.Rko = 0.1f;
  s.D = 10;
  s.Ismin = Ismin;
  s.T = 50;
}

bool hasLine(const std::string& transcript, const std::string& line) {
  return transcript.find("\n" + line + "\n") != std::string::npos;
}

class FullVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(FullVariant, RunsToAnAcceptedSmoothingReactor) {
  const Variant& v = GetParam();
  DialogueHarness h(v.keys);
  enterInitialData(h.state, v.C, v.Ismin);
  runStageChain({runConverterEmf}, h.state, h.console);
  const std::string t = h.transcript();

  EXPECT_TRUE(hasLine(t, v.resistance)) << t;
  EXPECT_TRUE(
      hasLine(t, std::string("   максимальный  угол  регулирования ,РАД, Aмакс=") + v.Amaks));
  EXPECT_TRUE(hasLine(
      t, std::string("Предельно необх.значение индуктивности силовой цепи,Гн,  Lпр=") + v.Lpr));
  EXPECT_TRUE(hasLine(t, std::string("Критическая индуктивность силовой цепи,Гн,  Lкр=") + v.Lkr));
  EXPECT_TRUE(
      hasLine(t, std::string("Расч.индуктивность сглаж.дросселя,Гн,          Lдр=") + v.Ldr));
  EXPECT_TRUE(t.ends_with(std::string("Проверка стандарт.дросселя: Lсум>Lпр,Lсум>Lкр\n") +
                          "Lсум=" + v.Lsum + "ГнLдр.ст= .5 ГнLпр=" + v.Lpr + "ГнLкр=" + v.Lkr +
                          "Гн\n" + "Стандартный  дроссель удовлетворяет \n"))
      << t;
  EXPECT_EQ(formatNumber(h.state.Ra), v.Rsum);
  EXPECT_TRUE(h.keysUsedUp());
}

TEST_P(FullVariant, PassesTheStagesOfItsCircuit) {
  const Variant& v = GetParam();
  DialogueHarness h(v.keys);
  enterInitialData(h.state, v.C, v.Ismin);
  std::vector<Stage::Proc> passed;
  for (Stage st{runConverterEmf}; st; st = st.run(h.state, h.console)) passed.push_back(st.run);
  EXPECT_EQ(passed, v.route);
}

INSTANTIATE_TEST_SUITE_P(Circuits, FullVariant, ::testing::ValuesIn(variants()),
                         [](const auto& p) {
                           return "c" + std::to_string(static_cast<int>(p.param.C));
                         });

// In = 0 and D = 0 divide by zero all along the chain: every stage still
// finishes with the ordinary answers, and the undefined values are marked.
TEST(FullVariantUndefined, ZeroCurrentAndRangeRunToTheEnd) {
  const Variant v = variants()[5];
  DialogueHarness h(v.keys);
  enterInitialData(h.state, v.C, v.Ismin);
  h.state.In = 0;
  h.state.D = 0;
  runStageChain({runConverterEmf}, h.state, h.console);
  const std::string t = h.transcript();
  EXPECT_TRUE(hasLine(t, "   Wмин= ∞ 1/С Kд= НЕОПР. 1/В*С Kе= НЕОПР. В*С Rдр= ∞ Ом")) << t;
  EXPECT_TRUE(hasLine(t, "   максимальный  угол  регулирования ,РАД, Aмакс= НЕОПР. ")) << t;
  EXPECT_TRUE(t.ends_with("Стандартный  дроссель удовлетворяет \n")) << t;
  EXPECT_TRUE(h.keysUsedUp());
}

// The report's lines as text.
class RecordingPrinter : public ReportPrinter {
 public:
  void text(std::string_view utf8) override { out += utf8; }
  void lineEnd() override { out += '\n'; }
  PrintOutcome close() override { return {}; }
  std::string out;
};

TEST(FullVariantRepeat, ACircuitWithoutTheEqualizingReactorKeepsTheEarlierOne) {
  const std::vector<Variant> all = variants();
  const Variant& first = all[1];
  const Variant& second = all[0];
  DialogueHarness h(first.keys + second.keys);
  enterInitialData(h.state, first.C, first.Ismin);
  runStageChain({runConverterEmf}, h.state, h.console);
  enterInitialData(h.state, second.C, second.Ismin);
  runStageChain({runConverterEmf}, h.state, h.console);

  RecordingPrinter printer;
  printReport(h.state, printer);
  const std::string& r = printer.out;
  // The equalizing reactor and current of circuit 1 stay; the totals are the
  // new circuit's.
  EXPECT_TRUE(hasLine(r,
                      "ИНДУКТИВНОСТЬ                               Lур= .01 Гн\n"
                      "АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rур= .05 Ом\n"
                      "НОМИНАЛЬНЫЙ ТОК                             Iнур= 3 А"))
      << r;
  EXPECT_TRUE(hasLine(
      r, std::string("СУММАРНОЕ АКТИВНОЕ СОПРОТИВЛЕНИЕ ЦЕПИ       Rсум=") + second.Rsum + "Ом"))
      << r;
  EXPECT_TRUE(hasLine(r, "НОМЕР СИЛОВОЙ СХЕМЫ ЭЛЕКТРОПРИВОДА          С= 0 ")) << r;
  EXPECT_TRUE(h.keysUsedUp());
}

}  // namespace
}  // namespace tpd
