/*
 * Tests the conversion of a design into a circuit: the kind of each circuit number, the valve side
 * voltages, and the refusal of unusable values. The tests start from the fixture's finished design
 * for a circuit number and change a few fields at most, so a different outcome can be traced to
 * that change. No simulator is involved, as the conversion depends on the design alone.
 */
#include "verify/circuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "verify/design_fixture.h"

namespace tpd {
namespace {

// Covers each code from 0 to 8, so a change to one of the code comparisons shows up as a named
// row. The pulse number has no column of its own: it must follow from the bridge flag.
TEST(Circuit, KindsOfTheNineCircuits) {
  const struct {
    int code;
    bool bridge, transformer, joint, twoSecondaries;
  } cases[] = {
      {0, false, true, false, false}, {1, false, true, true, false}, {2, false, true, false, false},
      {3, true, false, false, false}, {4, true, false, false, false}, {5, true, true, false, false},
      {6, true, true, true, true},    {7, true, true, true, false},   {8, true, true, false, false},
  };
  for (const auto& k : cases) {
    CircuitOrError r = circuitFromDesign(finishedDesign(k.code));
    // Stops the test here on a refusal, since the next line dereferences the optional.
    ASSERT_TRUE(r.circuit) << k.code << ": " << r.error;
    const Circuit& c = *r.circuit;
    EXPECT_EQ(c.bridge, k.bridge) << k.code;
    EXPECT_EQ(c.transformer, k.transformer) << k.code;
    EXPECT_EQ(c.jointControl, k.joint) << k.code;
    EXPECT_EQ(c.twoSecondaries, k.twoSecondaries) << k.code;
    EXPECT_EQ(c.pulses, k.bridge ? 6 : 3) << k.code;
  }
}

// The first design has a transformer: 230 V scaled by 400 / 380 gives 242.1 V line and a phase
// peak of 197.7 V. Circuit 3 has none, so its line voltage is the network's own 380 V.
TEST(Circuit, TheValveSideVoltageIsTheNameplateRatioOrTheNetwork) {
  DesignState s = finishedDesign(5);
  s.U1l = 400;  // the network above the nameplate high voltage raises the secondary
  EXPECT_NEAR(circuitFromDesign(s).circuit->lineRms, 230.0 * 400 / 380, 1e-9);
  EXPECT_NEAR(circuitFromDesign(s).circuit->phasePeak, 230.0 * 400 / 380 * std::sqrt(2.0 / 3.0), 1e-9);
  const Circuit c3 = *circuitFromDesign(finishedDesign(3)).circuit;
  EXPECT_NEAR(c3.lineRms, 380, 1e-9);
  // A tolerance is needed because the design holds floats: 0.002 stored as a float and widened to
  // double is not exactly the double 0.002.
  EXPECT_NEAR(c3.sourceL, 0.002, 1e-9);
  const Circuit c7 = *circuitFromDesign(finishedDesign(7)).circuit;
  // The fixture's own answer leaves saturation off; only an answer of 1 turns it on.
  EXPECT_FALSE(c7.equalizingSaturates);
  DesignState sat = finishedDesign(7);
  sat.SatAnswer = 1;
  EXPECT_TRUE(circuitFromDesign(sat).circuit->equalizingSaturates);
}

// Each case spoils one field of a design that otherwise converts. The circuit number is chosen so
// that the field is read: Lpst needs a circuit without a transformer, Lurp one with joint control.
TEST(Circuit, RefusesValuesThatCannotMakeACircuitNamingTheField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    int code;
    std::function<void(DesignState&)> spoil;
    const char* error;
  } cases[] = {
      {5, [](DesignState& s) { s.C = 9; }, "field \"C\" must be a circuit number 0 to 8"},
      {5, [](DesignState& s) { s.C = 2.5f; }, "field \"C\" must be a circuit number 0 to 8"},
      {5, [](DesignState& s) { s.Ldrst = -0.1f; }, "field \"Ldrst\" must be zero or more (smoothing reactor inductance)"},
      {5, [](DesignState& s) { s.Ldv = -0.01f; }, "field \"Ldv\" must be above zero (armature inductance)"},
      {5, [](DesignState& s) { s.Ltf = 0; }, "field \"Ltf\" must be above zero (transformer phase inductance)"},
      {5, [](DesignState& s) { s.Unn = 0; }, "field \"Unn\" must be above zero (transformer low voltage)"},
      {3, [](DesignState& s) { s.Lpst = 0; },
       "field \"Lpst\" must be above zero (current-limiting reactor inductance)"},
      {7, [](DesignState& s) { s.Lurp = 0; },
       "field \"Lurp\" must be above zero (equalizing reactor inductance)"},
      {5, [](DesignState& s) { s.Rdrst = -1; }, "field \"Rdrst\" must be zero or more (smoothing reactor resistance)"},
      {5, [=](DesignState& s) { s.fs = nan; }, "field \"fs\" is not a finite number (supply frequency)"},
      {0, [](DesignState& s) { s.Ismin = 0; }, "field \"Ismin\" must be above zero (least load current)"},
  };
  for (const auto& k : cases) {
    DesignState s = finishedDesign(k.code);
    // The design is built anew for each case, so one spoiled field cannot carry over into the
    // next.
    k.spoil(s);
    CircuitOrError r = circuitFromDesign(s);
    EXPECT_FALSE(r.circuit) << k.error;
    // Only the beginning is compared, because a range message goes on with the offending value, as
    // in "it is -1".
    EXPECT_EQ(r.error.substr(0, std::string(k.error).size()), k.error);
  }
  // In the dialogue's words, naming the field as the design file does.
  const struct {
    std::function<void(DesignState&)> spoil;
    const char* said;
  } russian[] = {
      {[](DesignState& s) { s.C = 9; }, "поле \"C\" должно быть номером схемы от 0 до 8"},
      {[](DesignState& s) { s.Ldv = 0; }, "поле \"Ldv\" должно быть больше нуля, а оно равно 0"},
      {[](DesignState& s) { s.Rdrst = -1; }, "поле \"Rdrst\" должно быть не меньше нуля, а оно равно -1"},
      {[=](DesignState& s) { s.fs = nan; }, "поле \"fs\" не конечное число"},
  };
  for (const auto& k : russian) {
    DesignState s = finishedDesign(5);
    k.spoil(s);
    // The Russian text is compared whole, so the printed value counts too: -1 must appear as "-1",
    // without decimals.
    EXPECT_EQ(circuitFromDesign(s).russianError, k.said);
  }
  // What a circuit does not have is not asked for; a design whose Lдр came
  // out negative needs no smoothing reactor and may type 0 for it.
  DesignState noReactors = finishedDesign(8);
  // Circuit 8 has a transformer and no joint control, so Lurp and Lpst are not read. Ldrst and
  // Rdrst are read, but zero is within their range.
  noReactors.Lurp = 0;
  noReactors.Lpst = 0;
  noReactors.Ldrst = 0;
  noReactors.Rdrst = 0;
  EXPECT_TRUE(circuitFromDesign(noReactors).circuit);
}

}  // namespace
}  // namespace tpd
