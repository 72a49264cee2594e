// Transformer selection: shows the calculated data, offers the tools, reads
// the nameplate of the chosen transformer and checks power, high voltage and
// winding count. A refused nameplate is not cleared: the next pass types over
// it.
#include "calc/stages.h"
#include "tools/launcher.h"

namespace tpd {

namespace {

void showCalculatedData(DesignState& s, Console& c) {
  c.printLine("      Расчетные  данные  трансформатора:");
  c.printValue("      S1=", s.S1, "КВА");
  c.printValue("  S2=", s.S2, "КВА");
  c.printValue("  Sт=", s.St, "КВА");
  c.printLine();

  s.E2l = 1.73f * s.E2f;
  c.printValue("U1л=", s.U1l, "В");
  c.printValue("  E2л=", s.E2l, "В");
  c.printValue("  I1ф=", s.I1f, "А");
  c.printValue(" I2ф=", s.I2f, "А");
  c.printLine();
}

enum class Nameplate { Accepted, ShowDataAgain, ChooseAgain };

// One choice of a transformer: the tools, then the nameplate up to the first
// check that fails.
Nameplate chooseTransformer(DesignState& s, StagePorts p) {
  Console& c = p.console;
  c.printLine("Выберите  тр-р  и  введите  паспортные  данные");
  launchTools(s, c, p.shell);
  c.printLine();
  c.printLine("     ПАСПОРТНЫЕ  ДАННЫЕ  ТРАНСФОРМАТОРА:");

  s.Stp = c.prompt("     полная  мощность ,КВА, Sтп=");
  if (s.St > s.Stp) {
    c.printValue("Мощн.тран-ра Sтп< Sт=", s.St, "КВА, Повторите");
    c.printLine();
    return Nameplate::ShowDataAgain;
  }

  s.Unn = c.prompt("     нижнее  напряжение ,В, Uнн=");
  s.Uvv = c.prompt("     верхнее  напряжение ,В, Uвв=");
  if (s.Uvv < s.U1l) {
    c.printValue("Верхнее напряжение тр-ра Uвв<U1л=", s.U1l, "В");
    c.printLine();
    return Nameplate::ShowDataAgain;
  }

  s.Pkhkh = c.promptLine("     потери  холостого  хода ,Вт, Pхх=");
  s.Pkz = c.promptLine("     потери  короткого  к.з. ,Вт, Pкз=");
  s.UkzRated = c.prompt("     напряжение к.з. ,%, Uкз=");
  s.B = c.prompt("     число  вторичных  обмоток ,B=");
  // Two secondaries belong to the cross circuit only.
  if (s.B == 2.0f && !isCrossCircuit(s)) {
    c.printLine("Нужно выбрать  трансформатор с одной вторичной обмоткой !");
    return Nameplate::ChooseAgain;
  }
  return Nameplate::Accepted;
}

}  // namespace

Stage runTransformerSelection(DesignState& s, StagePorts p) {
  Console& c = p.console;
  Nameplate result = Nameplate::ShowDataAgain;
  while (result != Nameplate::Accepted) {
    if (result == Nameplate::ShowDataAgain) showCalculatedData(s, c);
    result = chooseTransformer(s, p);
  }

  c.printLine();
  c.printLine("Укажите  схему  соединения обмоток  трансформатора:");
  c.printLine("  соединение  обмоток  звезда-зигзаг (1)");
  c.printLine("  соединение обмоток звезда-звезда,треугольник-звезда (2)");
  s.ConnRated = c.inputNumber();

  s.I2fn = s.Stp / (s.Unn * 1.73f) * 1000.0f;
  c.printLabelled("     Номинальный  ток вторичной  обмотки ,А, I2фн=", s.I2fn);
  return {runThyristorStage};
}

}  // namespace tpd
