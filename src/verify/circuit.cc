/*
 * Turns the single-precision fields of a finished design into the double-precision circuit, or
 * into an error that names the first unusable field in English and in Russian. The circuit number
 * is settled first, because it decides which of the later fields are read at all. Those then pass
 * through one checker that shares two message strings with the conversion and keeps only the first
 * complaint. The conversion runs on to its end even after a failure, and the half-built circuit is
 * dropped there if a message was recorded.
 */
#include "verify/circuit.h"

#include "verify/figure_format.h"

#include <cmath>
#include <cstdio>

namespace tpd {
namespace {

// The first failed requirement, in the order the fields are checked.
class FieldCheck {
 public:
  // Both strings belong to the caller and must outlive the checker. The English one must start
  // empty, since any text in it counts as a failure.
  FieldCheck(std::string& error, std::string& russian) : error_(error), russian_(russian) {}

  // Requires a finite value above zero (or at least zero) and returns it.
  double positive(const char* name, float v, const char* what) { return check(name, v, what, false); }
  double nonNegative(const char* name, float v, const char* what) { return check(name, v, what, true); }

  bool failed() const { return !error_.empty(); }

 private:
  // Once a field has failed, later calls return 0 without looking at their value, so the first
  // message is never overwritten. The failing call itself still returns the bad value, so results
  // may be used only after failed() has been asked.
  double check(const char* name, float v, const char* what, bool zeroAllowed) {
    if (!error_.empty()) return 0;
    const std::string field = std::string("\"") + name + "\"";
    // This has to come before the sign test: NaN compares false with everything, so it would pass
    // both v < 0 and v == 0.
    if (!std::isfinite(v)) {
      error_ = "field " + field + " is not a finite number (" + what + ")";
      russian_ = "поле " + field + " не конечное число";
    } else if (v < 0 || (v == 0 && !zeroAllowed)) {
      const std::string value = figure(static_cast<double>(v), 6);
      error_ = "field " + field + " must be " + (zeroAllowed ? "zero or more" : "above zero") + " (" + what +
               "), it is " + value;
      russian_ = "поле " + field + " должно быть " + (zeroAllowed ? "не меньше нуля" : "больше нуля") +
                 ", а оно равно " + value;
    }
    return static_cast<double>(v);
  }
  std::string& error_;
  std::string& russian_;
};

}  // namespace

CircuitOrError circuitFromDesign(const DesignState& s) {
  std::string error, russian;
  FieldCheck f(error, russian);
  Circuit c;
  // A fraction is caught by comparing with its floor: 2.5 against 2. The cast to int below relies
  // on this test, because converting NaN or a value outside int's range is undefined.
  if (!std::isfinite(s.C) || s.C != std::floor(s.C) || s.C < 0 || s.C > 8)
    return {std::nullopt, "field \"C\" must be a circuit number 0 to 8", "поле \"C\" должно быть номером схемы от 0 до 8"};
  c.code = static_cast<int>(s.C);
  // These flags overlap: code 6 is a bridge with a transformer, joint control and two secondaries,
  // while code 3 is a bridge and none of the others.
  c.bridge = c.code >= 3;
  c.transformer = c.code != 3 && c.code != 4;
  c.jointControl = c.code == 1 || c.code == 6 || c.code == 7;
  c.twoSecondaries = c.code == 6;
  c.pulses = c.bridge ? 6 : 3;

  c.fs = f.positive("fs", s.fs, "supply frequency");
  double u1l = f.positive("U1l", s.U1l, "network line voltage");
  if (c.transformer) {
    // An ideal ratio: the valve side gets the nameplate low voltage (a line
    // voltage) scaled by the network against the nameplate high voltage.
    double unn = f.positive("Unn", s.Unn, "transformer low voltage");
    double uvv = f.positive("Uvv", s.Uvv, "transformer high voltage");
    // With 230 V and 380 V on the nameplate and a 400 V network, this gives 230 * 400 / 380 =
    // 242.1 V. A zero Uvv has already been recorded as a failure, so its quotient never leaves
    // this function.
    c.lineRms = u1l * unn / uvv;
    c.sourceR = f.nonNegative("Rtf", s.Rtf, "transformer phase resistance");
    c.sourceL = f.positive("Ltf", s.Ltf, "transformer phase inductance");
    c.I2fn = f.nonNegative("I2fn", s.I2fn, "transformer rated phase current");
  } else {
    c.lineRms = u1l;
    c.sourceR = f.nonNegative("Rpst", s.Rpst, "current-limiting reactor resistance");
    c.sourceL = f.positive("Lpst", s.Lpst, "current-limiting reactor inductance");
  }
  // Line RMS to phase peak: sqrt(3) takes line to phase and sqrt(2) takes RMS to peak, so 380 V
  // gives 310.3 V.
  c.phasePeak = c.lineRms * std::sqrt(2.0) / std::sqrt(3.0);

  c.valveU0 = f.positive("U0", s.U0, "thyristor threshold voltage");
  c.valveR = f.nonNegative("Rdt", s.Rdt, "thyristor slope resistance");
  // 0 is no reactor at all: the method asks for none when its Lдр is negative.
  c.reactorL = f.nonNegative("Ldrst", s.Ldrst, "smoothing reactor inductance");
  c.reactorR = f.nonNegative("Rdrst", s.Rdrst, "smoothing reactor resistance");
  // Unlike the smoothing reactor's, this inductance may not be zero, so the load loop keeps some
  // inductance even in a design without a reactor.
  c.armatureL = f.positive("Ldv", s.Ldv, "armature inductance");
  c.armatureR = f.positive("Rdv", s.Rdv, "armature resistance");
  c.Ke = f.positive("Ke", s.Ke, "motor EMF coefficient");
  c.Wmin = f.positive("Wmin", s.Wmin, "lowest speed");
  c.Wn = f.positive("Wn", s.Wn, "rated speed");
  c.In = f.positive("In", s.In, "rated current");
  c.Ismin = f.positive("Ismin", s.Ismin, "least load current");
  c.Un = f.positive("Un", s.Un, "rated voltage");
  c.rippleLimit = f.positive("IrRipple", s.IrRipple, "permitted ripple");
  c.Amaks = f.nonNegative("Amaks", s.Amaks, "largest control angle");
  c.Lkr = f.nonNegative("Lkr", s.Lkr, "critical inductance");
  c.Lsum = f.nonNegative("Lsum", s.Lsum, "total inductance");
  c.U1l = u1l;
  // Unn and Uvv were checked in the transformer branch; without a transformer their fields are
  // ignored, whatever they hold.
  c.Unn = c.transformer ? static_cast<double>(s.Unn) : 0;
  c.Uvv = c.transformer ? static_cast<double>(s.Uvv) : 0;
  c.Edo = static_cast<double>(s.Edo);
  c.ratedCurrent = f.positive("Ir", s.Ir, "thyristor rated mean current");
  c.formFactor = f.positive("Kfkl", s.Kfkl, "thyristor form factor");
  c.ratedReverse = f.positive("UrevRated", s.UrevRated, "thyristor rated reverse voltage");
  c.ratedBlocking = f.positive("UblockRated", s.UblockRated, "thyristor rated blocking voltage");
  c.ratedLoss = f.positive("Pkl", s.Pkl, "thyristor allowed loss");
  // Other circuits keep the zero defaults, and a zero Lurp in their design is no error.
  if (c.jointControl) {
    c.equalizingL = f.positive("Lurp", s.Lurp, "equalizing reactor inductance");
    c.equalizingR = f.nonNegative("Rurp", s.Rurp, "equalizing reactor resistance");
    c.Iur = f.positive("Iur", s.Iur, "equalizing current");
    c.equalizingSaturates = s.SatAnswer == 1;
  }
  // The order of the calls above decides which field is named when several are bad.
  if (f.failed()) return {std::nullopt, error, russian};
  return {c, {}, {}};
}

}  // namespace tpd
