// The smoothing reactor: the inductance it must add, the choice of a standard
// reactor, its current and inductance checks and the circuit totals with it.
#include <cmath>

#include "calc/stages.h"
#include "tools/launcher.h"

namespace tpd {

namespace {

// SatAnswer is asked only for the joint-control circuits; 2 means the
// equalizing reactor does not saturate and its inductance counts.
bool nonSaturating(const DesignState& s) { return s.SatAnswer == 2.0f; }

float requiredInductance(const DesignState& s) {
  if (isTransformerless(s)) return s.Lpr - (2.0f * s.Lpst + s.Ldv);
  if (isMidpoint(s)) {
    // One phase inductance; circuit 1 adds its reactor when it does not saturate.
    if (isJointControl(s) && nonSaturating(s)) return s.Lpr - (s.Ldv + s.Ltf + s.Lurp);
    return s.Lpr - (s.Ldv + s.Ltf);
  }
  // The bridges with a transformer: two phase inductances. The cross circuit
  // counts its reactor whichever the answer.
  if (isCrossCircuit(s) || (isJointControl(s) && nonSaturating(s)))
    return s.Lpr - (2.0f * s.Ltf + s.Ldv + s.Lurp);
  return s.Lpr - (2.0f * s.Ltf + s.Ldv);
}

// Total inductance and active resistance of the circuit with the chosen
// reactor; the resistances are the entered Rya and the reactor's own Rdrst.
void circuitTotals(DesignState& s) {
  if (isTransformerless(s)) {
    s.Lsum = 2.0f * s.Lpst + s.Ldv + s.Ldrst;
    s.Ra = (3.0f * s.fs * s.Lpst + s.Rpst) * 2.0f + s.Rya + s.Rdrst;
  } else if (isMidpoint(s) && !isJointControl(s)) {
    s.Lsum = s.Ldv + s.Ldrst + s.Ltf;
    s.Ra = s.Rya + s.Rdrst + s.Rtf + s.Rk;
  } else if (isMidpoint(s)) {
    s.Lsum = nonSaturating(s) ? s.Ldv + s.Ldrst + s.Ltf + s.Lurp : s.Ldv + s.Ldrst + s.Ltf;
    s.Ra = s.Rya + s.Rdrst + s.Rtf + s.Rk + s.Rurp;
  } else if (isJointControl(s) && nonSaturating(s)) {
    s.Lsum = s.Ldv + s.Ldrst + 2.0f * s.Ltf + s.Lurp;
    s.Ra = s.Rya + s.Rdrst + (s.Rtf + s.Rk) * 2.0f + s.Rurp;
  } else if (isJointControl(s)) {
    s.Lsum = s.Ldv + s.Ldrst + 2.0f * s.Ltf;
    s.Ra = (s.Rtf + s.Rk) * 2.0f + s.Rya + s.Rdrst + 2.0f * s.Rurp;
  } else {  // the bridges 5 and 8
    s.Lsum = s.Ldv + s.Ldrst + 2.0f * s.Ltf;
    s.Ra = (s.Rtf + s.Rk) * 2.0f + s.Rya + s.Rdrst;
  }
}

// The reactor is too small only when the total and the requirement are both
// numbers: an undefined or infinite side cannot be met by any typed reactor,
// so the check lets it pass instead of asking for ever.
bool inductanceTooSmall(const DesignState& s) {
  const float required = s.Lpr > s.Lkr ? s.Lpr : s.Lkr;
  return std::isfinite(s.Lsum) && std::isfinite(required) && s.Lsum < required;
}

}  // namespace

Stage runSmoothingReactor(DesignState& s, StagePorts p) {
  Console& c = p.console;
  s.Ldr = requiredInductance(s);
  for (;;) {
    c.printLabelled("Расч.индуктивность сглаж.дросселя,Гн,          Lдр=", s.Ldr);
    // Typed values are finite, so a large enough rated current always passes.
    for (;;) {
      c.printLine("Выберите стандартный сглаживающий дроссель:");
      launchTools(s, c, p.shell);
      s.Ldrst = c.prompt("Введите индуктивность,Гн,  Lдр.ст=");
      s.Rdrst = c.prompt("Введите активное сопротивление,Ом,  Rдр.ст=");
      s.Indr = c.prompt("Введите ном.ток,протекающий через дроссель,А,  Iн.др=");
      if (!(s.Indr < s.In)) break;
      c.printLine("Сглажив.дроссель не проходит по току: Iн.др<Iн.дв");
    }

    circuitTotals(s);
    c.printLine("Проверка стандарт.дросселя: Lсум>Lпр,Lсум>Lкр");
    c.printValue("Lсум=", s.Lsum, "Гн");
    c.printValue("Lдр.ст=", s.Ldrst, "Гн");
    c.printValue("Lпр=", s.Lpr, "Гн");
    c.printValue("Lкр=", s.Lkr, "Гн");
    c.printLine();
    if (!inductanceTooSmall(s)) break;
    c.printLine("Индуктивность дросселя Lдр.ст мала");
  }
  c.printLine("Стандартный  дроссель удовлетворяет ");
  return Stage{};
}

}  // namespace tpd
