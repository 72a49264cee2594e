// DesignState: every quantity of one program run as a 32-bit float field,
// named after the symbol the dialogue shows. It starts all zero and is never
// cleared, so a repeated variant keeps whatever a stage does not overwrite.
#pragma once

#include <array>

namespace tpd {

// The 17 initial values in file order (entry, review and .DAT order).
using InitialData = std::array<float, 17>;

// The fields are listed once, with their symbols, meanings, units and the
// stages that write them, in design_fields.def (see design_fields.h).
struct DesignState {
#define TPD_FIELD(name, ...) float name = 0;
#include "dialogue/design_fields.def"
#undef TPD_FIELD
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
