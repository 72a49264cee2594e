// The designed power circuit as the simulation sees it: the values of a
// finished design gathered per part, in double precision, with the checks
// that they can make a circuit at all.
#pragma once

#include <optional>
#include <string>

#include "dialogue/design_state.h"

namespace tpd {

struct Circuit {
  int code = 0;           // C, 0 to 8
  bool bridge = false;    // six-pulse bridges (C >= 3), else three-pulse midpoint
  bool transformer = true;  // C != 3, 4
  bool jointControl = false;  // C = 1, 6, 7: both converters, alphaF + alphaR = pi
  bool twoSecondaries = false;  // C = 6: each converter on its own secondary

  double fs = 50;          // supply frequency, Hz
  double phasePeak = 0;    // peak phase EMF behind the source impedance, V
  double lineRms = 0;      // line voltage of the valve side, V
  double sourceR = 0;      // per phase: transformer Rtf or reactor Rpst, ohm
  double sourceL = 0;      // per phase: transformer Ltf or reactor Lpst, H

  double valveU0 = 0;      // threshold voltage, V
  double valveR = 0;       // slope resistance, ohm

  double reactorL = 0, reactorR = 0;   // smoothing reactor (nameplate)
  double armatureL = 0, armatureR = 0; // motor armature
  double Ke = 0;                       // back EMF per rad/s
  double equalizingL = 0, equalizingR = 0;  // Lurp, Rurp: each equalizing loop's total (joint control)
  bool equalizingSaturates = false;  // the reactor carrying the load current saturates

  // Operating data and the method's targets.
  double Wmin = 0, Wn = 0;   // rad/s
  double In = 0;             // rated current, A
  double Ismin = 0;          // least load current, A
  double Un = 0;             // rated voltage, V
  double rippleLimit = 0;    // Ir, % of In
  double Iur = 0;            // equalizing current, A
  double Amaks = 0;          // the method's largest control angle, rad
  double Lkr = 0, Lsum = 0;  // critical and total inductance, H
  int pulses = 6;            // pulse number of the rectified voltage
  double Edo = 0;            // the no-load EMF the design asks of the converter, V
  double Unn = 0;            // nameplate low voltage, V (0 without a transformer)
  double U1l = 0;            // network line voltage, V
  double Uvv = 0;            // nameplate high voltage, V (0 without a transformer)
  double I2fn = 0;           // the secondary's rated phase current, A (0 without a transformer)

  // The chosen thyristor's nameplate.
  double ratedCurrent = 0;    // Ir: mean on-state current, A
  double formFactor = 0;      // Kfkl: RMS allowed as Kfkl Ir
  double ratedReverse = 0;    // UrevRated: repetitive reverse voltage, V
  double ratedBlocking = 0;   // UblockRated: repetitive forward blocking voltage, V
  double ratedLoss = 0;       // Pkl: allowed loss, W

  // Resistance of the load between the load terminals (after the
  // equalizing coils): smoothing reactor and armature.
  double loadR() const { return reactorR + armatureR; }
  // How much the working converter's mean voltage falls per ampere of its
  // mean current in continuous conduction: the commutation drop, the
  // source's and the valves' resistance.
  double converterR() const {
    return bridge ? 2 * sourceR + 6 * fs * sourceL + 2 * valveR : sourceR + 3 * fs * sourceL + valveR;
  }
};

struct CircuitOrError {
  std::optional<Circuit> circuit;
  std::string error;  // names the field when circuit is empty
  std::string russianError;  // the same in the dialogue's words
};

// The circuit of design `s`, or the first field whose value cannot make one
// (a circuit code other than 0 to 8, a zero or negative inductance or
// resistance where one is needed, a supply that gives no voltage).
CircuitOrError circuitFromDesign(const DesignState& s);

}  // namespace tpd
