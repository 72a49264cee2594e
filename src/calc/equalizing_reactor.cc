// The equalizing reactor of the reversing circuits with joint control.
#include "calc/stages.h"
#include "tools/launcher.h"

namespace tpd {

Stage runEqualizingReactor(DesignState& s, StagePorts p) {
  Console& c = p.console;
  // The cross circuit has a three-winding transformer: its reactor sees four
  // phase inductances, the anti-parallel circuits two.
  float phases;
  if (isCrossCircuit(s)) {
    s.Kur = 0.35f;
    phases = 4.0f;
  } else {
    s.Kur = 0.65f;
    phases = 2.0f;
  }
  s.Lur = 1.41f / (s.Iur * s.fs * 6.28f) * s.Unn * s.Kur - phases * s.Ltf;

  c.printLine("   Расчетные значения уравнительного реактора:");
  c.printLabelled("   индуктивность,Гн, Lур=", s.Lur);
  c.printLabelled("   уравнительный ток,А, Iур=", s.Iur);
  c.printLine("   Выберите стандартный уравнительный реактор");
  launchTools(s, c, p.shell);
  c.printLine();
  c.printLine("   Введите  паспортные  значения уравнительного  реактора:");
  // Taken as typed: a negative Lur means the transformer already limits the
  // equalizing current, and any reactor may be entered.
  s.Lurp = c.prompt("   индуктивность,Гн, Lур.п=");
  s.Rurp = c.prompt("   активное сопротивление ,Ом, Rур.п=");
  c.printLine();

  // The midpoint circuit (1) counts the transformer resistances once.
  if (isMidpoint(s)) {
    s.Ra = s.Rtf + s.Rk + s.Rdv + s.Rdr + s.Rurp;
  } else {
    s.Ra = (s.Rtf + s.Rk) * 2.0f + s.Rdv + s.Rdr + s.Rurp;
  }
  c.printLabelled("  активное  сопротивление  силовой  цепи,Ом, Rа=", s.Ra);
  return {runInductanceRequirements};
}

}  // namespace tpd
