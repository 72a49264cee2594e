// Test support: a finished design of circuit C, with the values a variant
// of the testdata scripts ends with (380 V 50 Hz, 5.5 kW 220 V 30 A motor,
// a 230 V transformer or a 2 mH current-limiting reactor, a 0.5 H reactor).
#pragma once

#include "dialogue/design_state.h"

namespace tpd {

inline DesignState finishedDesign(int circuit) {
  DesignState s;
  s.C = static_cast<float>(circuit);
  s.fs = 50;
  s.U1l = 380;
  s.In = 30;
  s.Un = 220;
  s.Ismin = 3;
  s.U0 = 1.5f;
  s.Rdt = 0.01f;
  s.Ldrst = 0.5f;
  s.Rdrst = 0.05f;
  s.Ldv = 0.019257808f;
  s.Rdv = 0.7866667f;
  s.Ke = 1.8754874f;
  s.Wmin = 10.471944f;
  s.Wn = 104.71944f;
  s.IrRipple = 5;
  s.Amaks = 1.3f;
  s.Lkr = 0.0037247203f;
  s.Lsum = 0.522f;
  s.Edo = 258.39f;
  s.Ir = 40;
  s.Kfkl = 1.57f;
  s.UrevRated = 1000;
  s.UblockRated = 1000;
  s.Pkl = 99.4384f;
  if (circuit == 3 || circuit == 4) {
    s.Lpst = 0.002f;
    s.Rpst = 0.05f;
  } else {
    s.Unn = 230;
    s.Uvv = 380;
    s.Rtf = 0.1583244f;
    s.Ltf = 0.0013672676f;
    s.I2fn = 25.131943f;
  }
  if (circuit == 1 || circuit == 6 || circuit == 7) {
    s.Lurp = 0.01f;
    s.Rurp = 0.05f;
    s.Iur = 3;
    s.SatAnswer = 2;
  }
  return s;
}

}  // namespace tpd
