// DesignState: every quantity of one program run as a 32-bit float field,
// named after the symbol the dialogue shows. It starts all zero and is never
// cleared, so a repeated variant keeps whatever a stage does not overwrite.
#pragma once

#include <array>

namespace tpd {

// The 17 initial values in file order (entry, review and .DAT order).
using InitialData = std::array<float, 17>;

struct DesignState {
  // Circuit code, program value of pi, main-sequence answers.
  float C = 0, Pi = 0, FileMode = 0, RepeatAnswer = 0, PrintAnswer = 0;

  // Initial data, in file order.
  float U1l = 0, fs = 0, Us = 0, Pnom = 0, In = 0, Nn = 0, Un = 0, P = 0,
        A = 0, Rya = 0, n = 0, Lyats = 0, m = 0, Rko = 0, D = 0, Ismin = 0,
        T = 0;

  // Converter EMF and voltage drops.
  float Ian = 0, kIart = 0, Iart = 0, kRdt = 0, Rdt = 0, U0 = 0, Upsr = 0,
        pUdr = 0, Udr = 0, Ukz = 0, Uk = 0, pUtr = 0, Utr = 0, pUur = 0,
        Uur = 0, pIur = 0, Iur = 0, Edo = 0, Ed1 = 0, Amin = 0;

  // Transformer sizing.
  float S1 = 0, S2 = 0, St = 0, E2f = 0, I2f = 0, Ktr = 0, I1f = 0, I1l = 0,
        ConnSizing = 0;

  // Transformer selection (nameplate).
  float E2l = 0, Stp = 0, Unn = 0, Uvv = 0, Pkhkh = 0, Pkz = 0, UkzRated = 0,
        B = 0, ConnRated = 0, I2fn = 0;

  // Thyristors.
  float Umaks = 0, kUdop = 0, Udop = 0, Kf = 0, Pt = 0, Iud = 0,
        UblockRated = 0, UrevRated = 0, Ir = 0, IudRated = 0, Kfkl = 0,
        Pkl = 0;

  // Motor parameters.
  float CompAnswer = 0, Kcomp = 0, Wn = 0, Wmin = 0, RyaCalc = 0, Ktemp = 0,
        Ldv = 0, Rdv = 0, Kd = 0, Ke = 0, IRdr = 0, Rdr = 0;

  // Current-limiting reactor / transformer phase parameters.
  float Lp = 0, I1p = 0, Lpst = 0, Rpst = 0, Ipst = 0, Rk = 0, Ra1 = 0,
        Ztf = 0, Rtf = 0, Ltf = 0, Ra = 0;

  // Equalizing reactor.
  float Kur = 0, Lur = 0, Lurp = 0, Rurp = 0;

  // Inductance requirements. Edmin is the minimum converter EMF of the
  // EMF balance at the lowest speed (printed in the report).
  float CosAmaks = 0, Amaks = 0, IrRipple = 0, nPulse = 0, U1g = 0, Lpr = 0,
        Lkr = 0, SatAnswer = 0, Edmin = 0;

  // Smoothing reactor.
  float Ldr = 0, Ldrst = 0, Rdrst = 0, Indr = 0, Lsum = 0;

  // External tools launcher answers.
  float ToolChoice = 0, PrinterChoice = 0;
};

// The circuit families, the rules every stage routes by. C is taken as typed
// and compared exactly: the converter stage splits midpoint from bridge on
// isMidpoint alone, so a code of no circuit (2.5, 3.5, 9) gets the questions
// of its side before a guard there ends the program. Every later stage
// therefore sees one of the nine codes 0..8.

// 0, 1, 2: the three-pulse midpoint circuits.
inline bool isMidpoint(const DesignState& s) { return s.C < 3.0f; }

// 3, 4: bridges on the network through a current-limiting reactor.
inline bool isTransformerless(const DesignState& s) { return s.C == 3.0f || s.C == 4.0f; }

// 1, 6, 7: reversing with joint control, so with an equalizing reactor.
inline bool isJointControl(const DesignState& s) {
  return s.C == 1.0f || s.C == 6.0f || s.C == 7.0f;
}

// 0, 2, 5, 8: a transformer and one converter conducting at a time (the
// non-reversing circuits and the reversing ones with separate control).
inline bool isSeparateControl(const DesignState& s) {
  return s.C == 0.0f || s.C == 2.0f || s.C == 5.0f || s.C == 8.0f;
}

// 0, 1, 2, 5, 6, 7, 8.
inline bool hasTransformer(const DesignState& s) { return isJointControl(s) || isSeparateControl(s); }

// 6: the cross circuit, whose transformer has two secondary windings.
inline bool isCrossCircuit(const DesignState& s) { return s.C == 6.0f; }

// The named initial-data fields in file order, for the two copies of the
// main sequence and for the entry and review forms.
inline std::array<float DesignState::*, 17> initialDataFields() {
  return {&DesignState::U1l, &DesignState::fs,    &DesignState::Us,
          &DesignState::Pnom, &DesignState::In,   &DesignState::Nn,
          &DesignState::Un,  &DesignState::P,     &DesignState::A,
          &DesignState::Rya, &DesignState::n,     &DesignState::Lyats,
          &DesignState::m,   &DesignState::Rko,   &DesignState::D,
          &DesignState::Ismin, &DesignState::T};
}

inline void copyInto(DesignState& s, const InitialData& d) {
  auto f = initialDataFields();
  for (int i = 0; i < 17; ++i) s.*f[i] = d[i];
}

inline void copyFrom(const DesignState& s, InitialData& d) {
  auto f = initialDataFields();
  for (int i = 0; i < 17; ++i) d[i] = s.*f[i];
}

}  // namespace tpd
