// Thyristor rating and checks: the voltage, current and loss ratings, then
// the nameplate of the chosen thyristor against them, until one passes.
#include <cmath>

#include "calc/ask.h"
#include "calc/stages.h"
#include "tools/launcher.h"

namespace tpd {

namespace {

void computeRatings(DesignState& s, Console& c) {
  // Exact roots here, not the two-decimal coefficients of the sizing.
  if (isMidpoint(s)) {
    s.Umaks = sqrtf(6.0f) * s.Unn;
  } else {
    s.Umaks = sqrtf(2.0f) * s.U1l;
  }
  c.printLine();
  c.printLine("      РАСЧЕТ  ПАРАМЕТРОВ  СИЛОВЫХ  ТИРИСТОРОВ");
  c.printLine();
  c.printLabelled("Максимальное значение обр.напряжения  на вентиле,В, Uмакс=", s.Umaks);

  s.kUdop = askInRange(
      c,
      [&] {
        c.printLine("Максимальное допустимое обр.напряжение на вентиле");
        c.printLine("составляет (1.25...1.3) от Uмакс");
      },
      "Введите  величину  коэффициента", 1.25f, 1.3f);
  s.Udop = s.kUdop * s.Umaks;
  c.printLabelled("Максимальное допустимое обр.напряжение на вентиле,В, Uдоп=", s.Udop);
  c.printLabelled("Среднее значение тока тир-ра при пуске(торм.) двигателя,А, Iпт=", s.Iart);

  s.Kf = c.prompt("Введите коэффициент формы тока (табл.4.4),Kф=");
  float kf2 = s.Kf * s.Kf;
  float ian2 = s.Ian * s.Ian;
  s.Pt = s.U0 * s.Ian + kf2 * ian2 * s.Rdt;
  c.printLabelled("Потери в тиристоре при ном. моменте двигателя,Вт, Pт=", s.Pt);

  if (isTransformerless(s)) {
    // No transformer to estimate the surge current from: nothing is required
    // here, so the surge check passes for every thyristor of these circuits.
    s.Iud = 0.0f;
  } else {
    s.Iud = s.I2fn * 100.0f / s.UkzRated;
  }
}

void showRequirements(const DesignState& s, Console& c) {
  c.printLine("                По расчетным данным:");
  c.printValue("   Uмакс=", s.Umaks, "В");
  c.printValue(" Uдоп=", s.Udop, "В");
  c.printValue(" Iпт=", s.Iart, "А");
  c.printLabelled("Iуд=", s.Iud);
}

void readNameplate(DesignState& s, StagePorts p) {
  Console& c = p.console;
  c.printLine("      Выберите  силовые  тиристоры");
  launchTools(s, c, p.shell);
  c.printLine();
  c.printLine("   Введите  паспортные  данные  выбранного  тиристора:");
  s.UblockRated = c.prompt("   доп. прямое напряжение в запертом  состоянии");
  s.UrevRated = c.prompt("   доп. обратное напряжение");
  s.Ir = c.prompt("   средний ток  через  тиристор Iр=");
  s.IudRated = c.prompt("   ударный ток  тиристора  Iуд=");
}

// The classification circuit has the form factor 1.57 and no other.
float askClassificationFormFactor(Console& c) {
  return askChoice(
      c, [&] { c.printLine("Введите коэфф.-т  формы  тока  классификационной схемы"); }, "",
      {1.57f});
}

// The checks in their fixed order; the first failure decides.
bool checkThyristor(DesignState& s, Console& c) {
  c.printLine("           ПРОВЕРКА   ТИРИСТОРОВ");
  s.Kfkl = askClassificationFormFactor(c);
  float kfkl2 = s.Kfkl * s.Kfkl;
  float ir2 = s.Ir * s.Ir;
  s.Pkl = s.U0 * s.Ir + kfkl2 * ir2 * s.Rdt;
  c.printLine("   допустимая  величина  потерь в тиристоре при работе");
  c.printLabelled("         в классификационной схеме,Вт, Pкл=", s.Pkl);

  if (s.IudRated < s.Iud) {
    c.printLabelled("Тиристор  не  проходит  по  ударному  току Iуд=", s.Iud);
    c.printLine("Выберите  другой  тиристор");
    return false;
  }
  if (s.Pkl < s.Pt) {
    c.printLine("Тиристор  требует  дополнительного  охлаждения");
    c.printLine("Выберите  другой  способ  охлаждения");
    return false;
  }
  // The start/braking current decides, not the nominal one.
  if (s.Ir < s.Iart) {
    c.printLine("Тиристор  не  проходит  по  среднему  току");
    c.printLine("Выберите  другой  тиристор");
    return false;
  }
  if (s.UrevRated < s.Udop) {
    c.printLine("Тиристор не проходит по макс.доп.обр. напряж.на вентиле");
    c.printLine("Выберите  другой  тиристор");
    return false;
  }
  return true;
}

}  // namespace

Stage runThyristorStage(DesignState& s, StagePorts p) {
  Console& c = p.console;
  computeRatings(s, c);
  c.printLine();
  do {
    showRequirements(s, c);
    readNameplate(s, p);
  } while (!checkThyristor(s, c));
  c.printLine("Выбранные  тиристоры  удовлетворяют");
  return {runMotorParameters};
}

}  // namespace tpd
