// Motor parameters: angular speeds, armature inductance and hot resistance,
// the motor coefficients and the design resistance of the smoothing reactor.
#include "calc/ask.h"
#include "calc/stages.h"

namespace tpd {

namespace {

// Only 1 and 2 are answers; this question has its own error line.
void askCompensation(DesignState& s, Console& c) {
  s.CompAnswer = askChoice(
      c, [&] { c.printLine("          ДПТ  компенсирован (1), нет (2)"); }, "", {1.0f, 2.0f},
      {.error = "ОШИБКА  ПРИ  ВВОДЕ"});
  s.Kcomp = s.CompAnswer == 1.0f ? 0.15f : 0.55f;
}

}  // namespace

Stage runMotorParameters(DesignState& s, StagePorts p) {
  Console& c = p.console;
  askCompensation(s, c);
  c.printLine("      Расчет  Wн,Lдв,Rя,Rдв,Wмин,Kд,Kе,Rдр");
  c.printLine();

  // No divisor is guarded: a zero D, In, P or Un - In*Rdv gives an infinite
  // or undefined value that the number format marks on the screen.
  s.Wn = 2.0f * s.Pi * s.Nn / 60.0f;
  s.Wmin = s.Wn / s.D;
  s.RyaCalc = 2.0f / s.In;
  s.Ktemp = 0.004f;
  s.Ldv = s.Kcomp / (s.P * s.Wn * s.In) * s.Un;
  s.Rdv = (s.Rya + s.Rko) * (s.T * s.Ktemp + 1.0f) + s.RyaCalc;
  s.Kd = s.Wn / (s.Un - s.In * s.Rdv);
  s.Ke = 1.0f / s.Kd;
  s.IRdr = 1.5f * s.In;
  s.Rdr = s.Udr / s.IRdr;

  c.printLine();
  c.printLine("           РАСЧЕТНЫЕ   ВЕЛИЧИНЫ:");
  c.printValue("   Wн=", s.Wn, "1/С");
  c.printValue(" Lдв=", s.Ldv, "Гн");
  c.printValue(" Rя=", s.RyaCalc, "Ом");
  c.printLine();
  c.printValue("   Wмин=", s.Wmin, "1/С");
  c.printValue(" Kд=", s.Kd, "1/В*С");
  c.printValue(" Kе=", s.Ke, "В*С");
  c.printValue(" Rдр=", s.Rdr, "Ом");
  c.printLine();
  c.printLine();

  if (isTransformerless(s)) return {runCurrentLimitingReactor};
  return {runTransformerPhase};
}

}  // namespace tpd
