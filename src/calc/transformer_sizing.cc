// Transformer sizing: powers, voltages and currents the power transformer
// must have, from fixed coefficients on Pnom, In, U1l and Edo. 1.73 and 1.41
// are the stored values for the roots of 3 and 2.
#include "calc/ask.h"
#include "calc/stages.h"

namespace tpd {

namespace {

// Asks the midpoint winding connection until it is 1 or 2.
float askConnection(Console& c) {
  // The lambda runs again after each refused answer, so the three lines come back below the error
  // message.
  return askChoice(
      c,
      [&] {
        c.printLine("       Схема  трансформатора  звезда-зигзаг (1)");
        c.printLine("       Схема  тр-ра  звезда-звезда,треугольник-звезда (2)");
        c.printLine("       Введите  номер  схемы");
      },
      "", {1.0f, 2.0f}, {.emptyLineAfterAnswer = true});
}

void sizeMidpoint(DesignState& s, Console& c) {
  c.printLine("        НУЛЕВАЯ  СХЕМА. Расчет S1,E2ф,I1ф,I2ф,Kтр");
  s.S1 = 1.21f * s.Pnom;
  s.E2f = s.Edo / 1.17f;
  s.I2f = s.In / 1.73f;
  s.Ktr = s.U1l / (1.73f * s.E2f);
  s.I1f = 1.41f * s.In / (3.0f * s.Ktr);

  c.printLine();
  c.printValue("S1=", s.S1, "КВА");
  c.printValue("  E2ф=", s.E2f, "В");
  c.printValue("  I2ф=", s.I2f, "А");
  c.printLine();
  c.printValue("            I1ф=", s.I1f, "А");
  c.printLabelled("    Kтр=", s.Ktr);

  // The coefficients of S2 and St depend on the connection, so it is asked before they are worked
  // out. Only 1 or 2 gets through, so the else branch below means star-zigzag.
  s.ConnSizing = askConnection(c);
  if (s.ConnSizing == 2.0f) {
    c.printLine("        НУЛЕВАЯ  СХЕМА. Расчет  S2,Sт,I1л");
    s.S2 = 1.48f * s.Pnom;
    s.St = 1.345f * s.Pnom;
    s.I1l = 0.81f * s.In / s.Ktr;
    c.printLine();
    c.printValue(" S2=", s.S2, "КВА");
    c.printValue(" Sт=", s.St, "КВА");
    c.printValue(" I1л=", s.I1l, "А");
    c.printLine();
  } else {
    c.printLine("        Нулевая  схема, соединение обмоток звезда-зигзаг");
    c.printLine("                 Расчет  S2,Sт");
    // This path does not set I1l, which keeps whatever value it had.
    s.S2 = 1.71f * s.Pnom;
    s.St = 1.46f * s.Pnom;
    c.printLine();
    c.printValue("Расчетные значения: S2=", s.S2, "КВА");
    // Left open: the heading of the selection continues this line.
    c.printValue(" Sт=", s.St, "КВА");
  }
}

// Both windings get the same power, and nothing is asked. With In = 30, U1l = 380 and Edo =
// 255.97, E2f is 109.3889, Ktr is 2.008003 and I1f is 24.3 / 2.008003 = 12.10158.
void sizeBridge(DesignState& s, Console& c) {
  c.printLine("       МОСТОВАЯ СХЕМА. Расчет S1,S2,E2ф,I2ф,I1ф");
  s.S1 = 1.05f * s.Pnom;
  s.S2 = s.S1;
  s.E2f = s.Edo / 2.34f;
  s.I2f = 0.81f * s.In;
  s.Ktr = s.U1l / (1.73f * s.E2f);
  s.I1f = 0.81f * s.In / s.Ktr;

  c.printLine();
  c.printValue("S1=", s.S1, "КВА");
  c.printValue(" S2=", s.S2, "КВА");
  c.printValue(" E2ф=", s.E2f, "В");
  c.printLabelled(" Kтр=", s.Ktr);
  c.printValue("           I2ф=", s.I2f, "А");
  c.printValue(" I1ф=", s.I1f, "А");
  c.printLine();

  if (isCrossCircuit(s)) {
    // A three-winding transformer.
    c.printLine("     ПЕРЕКРЕСТНАЯ  СХЕМА. Расчет  Sт  3-х обмоточного  тр-ра");
    // For Pnom = 5.5 this gives 8.624, against 5.775 for two windings.
    s.St = 1.568f * s.Pnom;
    c.printValue(" Расчетное значение  Sт=", s.St, "КВА");
    c.printLine();
  } else {
    c.printLine("       МОСТОВАЯ  СХЕМА. Расчет Sт  2-х обмоточного  тр-ра");
    s.St = 1.05f * s.Pnom;
    c.printValue(" Расчетное  значение  Sт=", s.St, "КВА");
    c.printLine();
  }
}

}  // namespace

// Returns the next stage without calling it; the caller runs it on the same state.
Stage runTransformerSizing(DesignState& s, StagePorts p) {
  Console& c = p.console;
  if (isMidpoint(s)) {
    sizeMidpoint(s, c);
  } else {
    sizeBridge(s, c);
  }
  return {runTransformerSelection};
}

}  // namespace tpd
