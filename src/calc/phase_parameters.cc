// The commutation and circuit resistances after the motor parameters: from a
// current-limiting reactor for the transformerless bridges, from the phase
// parameters of the chosen transformer for every other circuit.
#include <cmath>

#include "calc/stages.h"
#include "tools/launcher.h"

namespace tpd {

Stage runCurrentLimitingReactor(DesignState& s, StagePorts p) {
  Console& c = p.console;
  c.printLine("    РАСЧЕТ  ТОКООГРАНИЧИВАЮЩЕГО  РЕАКТОРА(Т О Р)");
  c.printLine();
  s.Lp = 2.1f / ((s.IudRated - s.Ir) * s.fs * s.Pt * 2.0f) * s.U1l;
  c.printLabelled("Расчетное значение индуктивности Т О Р ,Гн, Lп=", s.Lp);
  s.I1p = sqrtf(0.6666667f) * s.In;
  c.printLabelled("Расчетное значение действующего тока ,А, I1п=", s.I1p);

  // I1p is finite for every typed In, so some typed rated current always
  // passes; refusing only on "less than" lets an undefined value through.
  for (;;) {
    c.printLine("Выберите стандартный Т О Р");
    launchTools(s, c, p.shell);
    c.printLine("    Паспортные  данные  токоограничивающего  реактора:");
    s.Lpst = c.prompt("    индуктивность ,Гн, Lпст=");
    s.Rpst = c.prompt("    акт.сопротивление ,Ом, Rпст=");
    s.Ipst = c.prompt("    номинальный ток,А, Iпст=");
    if (!(s.Ipst < s.I1p)) break;
    c.printLine("Не проходит по номинальному току");
  }

  s.Rk = 3.0f * s.fs * s.Lpst;
  c.printLine();
  c.printLabelled("    активное сопротивление коммутации вентилей,Ом, Rк1=", s.Rk);
  s.Ra1 = (s.Rk + s.Rpst) * 2.0f + s.Rdv + s.Rdr;
  c.printLabelled("    активное сопротивление силовой цепи,Ом, Rа1=", s.Ra1);
  return {runInductanceRequirementsTransformerless};
}

Stage runTransformerPhase(DesignState& s, StagePorts p) {
  Console& c = p.console;
  s.Ztf = s.UkzRated / (s.I2fn * 100.0f) * s.Unn;
  s.Rtf = s.Pkz / (s.I2fn * s.I2fn * 3.0f);
  // Ztf < Rtf makes the root undefined; it is shown as such, not guarded.
  s.Ltf = sqrtf(s.Ztf * s.Ztf - s.Rtf * s.Rtf) / (s.fs * 6.28f);
  s.Rk = 3.0f * s.fs * s.Ltf;

  c.printLine("   Расчетные  значения  параметров  силового  трансформатора:");
  c.printValue("  Zтф=", s.Ztf, "Ом");
  c.printValue(" Rтф=", s.Rtf, " Ом");
  c.printValue(" Lтф=", s.Ltf, "Гн");
  c.printLine();
  c.printLabelled("   активное  сопротивление коммутации вентилей,Ом, Rк=", s.Rk);
  c.printLine();

  // The joint-control reversing circuits add the equalizing reactor first;
  // it computes their circuit resistance.
  if (isJointControl(s)) return {runEqualizingReactor};
  s.Ra = (s.Rtf + s.Rk) * 2.0f + s.Rdv + s.Rdr;
  c.printLabelled("  активное  сопротивление  силовой  цепи,Ом, Rа=", s.Ra);
  return {runInductanceRequirements};
}

}  // namespace tpd
