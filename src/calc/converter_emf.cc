// Converter EMF and voltage drops: thyristor currents, the drops of the power
// circuit and the no-load EMF; the transformerless bridges also get Ed1 and
// the minimal control angle.
#include <cmath>

#include "calc/ask.h"
#include "calc/stages.h"

namespace tpd {

namespace {

// Both midpoint and bridge circuits with a transformer: the equalizing
// reactor of the joint-control circuits, then Edo.
Stage finishWithTransformer(DesignState& s, Console& c) {
  if (!hasTransformer(s)) {
    terminatingGuard(c, "ОШИБКА: Попала  бестрансформаторная  схема !");
  }
  const bool joint = isJointControl(s);
  if (joint) {
    s.pUur = askInRange(
        c,
        [&] {
          c.printLine("падение  напряжения  на  активном  сопротивлении  уравнительного");
          c.printLine("           реактора  составляет (0.5...1)% от Uн,В");
        },
        "          Введите  величину в %", 0.5f, 1.0f);
    s.Uur = s.pUur * s.Un / 100.0f;
    s.pIur = askInRange(
        c, [&] { c.printLine("уравнительный  ток Iур принимают (5...10)% от Iн,A"); },
        "          Введите  величину в %", 5.0f, 10.0f);
    s.Iur = s.pIur * s.In / 100.0f;
  }
  float sum = s.Un + s.Udr + s.Utr + s.Uk + s.Upsr;
  if (joint) sum = sum + s.Uur;
  s.Edo = sum * (1.0f + s.Us / 100.0f);
  c.printLabelled("э.д.с. условного холостого хода ТП ,В, Edo=", s.Edo);
  return {runTransformerSizing};
}

Stage midpointDrops(DesignState& s, Console& c) {
  c.printLine("НУЛЕВАЯ  СХЕМА. Расчет Uк,Uтр");
  c.printLine();
  s.Ukz = askInRange(
      c,
      [&] {
        c.printLine("напряжение к.з. силового  трансформатора  Uкз=(5...7)%");
        c.printLine("               Введите  Uкз в %");
      },
      "", 5.0f, 7.0f);
  s.Uk = 0.87f * s.Un * s.Ukz / 100.0f;
  c.printLabelled("коммутац. падение напряжения  на  вентиле,В, Uк=", s.Uk);
  s.pUtr = askInRange(
      c,
      [&] {
        c.printLine("падение напряжения на акт. сопрот. трансформатора(1.5...2.5)% от Uн");
      },
      "Введите  значение  коэффициента  в %", 1.5f, 2.5f);
  s.Utr = s.pUtr * s.Un / 100.0f;
  c.printLabelled("падение напряж. на акт. сопрот. трансформатора,В, Uтр=", s.Utr);
  return finishWithTransformer(s, c);
}

Stage transformerlessBridge(DesignState& s, Console& c) {
  c.printLine();
  c.printLine("МОСТОВАЯ  БЕСТРАНСФОРМАТОРНАЯ  СХЕМА");
  s.Edo = 1.35f * s.U1l;
  c.printLabelled("э.д.с. холостого  хода  ТП ,В, Edo=", s.Edo);
  // 1 % of the network voltage stands for the drop on the supply side.
  s.Ed1 = (s.Un + s.Udr + s.U1l / 100.0f + s.Upsr) * (1.0f + s.Us / 100.0f);
  c.printLabelled("э.д.с. холостого  хода  ТП ,В, Ed1=", s.Ed1);
  float r = s.Ed1 / s.Edo;
  s.Amin = atanf(sqrtf(1.0f - r * r) / r);
  c.printLabelled("минимальный угол регулирования ,РАД, Aмин=", s.Amin);
  return {runThyristorStage};
}

Stage bridgeDrops(DesignState& s, Console& c) {
  c.printLine("               МОСТОВАЯ    СХЕМА");
  if (isTransformerless(s)) return transformerlessBridge(s, c);
  // A code between the groups (3.5, say) is caught here, before any question;
  // one that is no number goes on to the guard of the transformer circuits.
  if (s.C < 5.0f) terminatingGuard(c, "ОШИБКА: Попала  нулевая  схема !");
  c.printLine();
  s.pUtr = askInRange(
      c,
      [&] { c.printLine("падение напряжения на акт. сопрот. трансформатора(2...3)% от Uн"); },
      "Введите  значение  коэффициента  в %", 2.0f, 3.0f);
  s.Utr = s.pUtr * s.Un / 100.0f;
  s.Ukz = askInRange(
      c,
      [&] {
        c.printLabelled("падение напряжения на акт. сопрот. трансформатора,В, Uтр=", s.Utr);
        c.printLine("напряжение к.з. силового  трансформатора  Uкз=(5...7)%");
        c.printLine("        Введите  Uкз в %");
      },
      "", 5.0f, 7.0f);
  s.Uk = 0.5f * s.Un * s.Ukz / 100.0f;
  c.printLabelled("коммутац. падение  напряжения на вентиле,В, Uк=", s.Uk);
  return finishWithTransformer(s, c);
}

}  // namespace

Stage runConverterEmf(DesignState& s, StagePorts p) {
  Console& c = p.console;
  c.printLine("Расчет  составляющих  э.д.с Edo ТП(нулевая,мостовая сх.)");
  s.Ian = s.In / 3.0f;
  c.printLine();
  c.printLabelled("средн.знач. тока тиристора при ном.моменте двигателя,A, Iaн= ...", s.Ian);

  s.kIart = askInRange(
      c,
      [&] {
        c.printLine("средн.значение тока тиристора при пуске(торм.) двигателя");
        c.printLine("cоставляет (2...2.5)от Iан");
      },
      "Введите значение коэффициэнта", 2.0f, 2.5f);
  s.Iart = s.kIart * s.Ian;
  c.printLabelled("среднее знач. тока тиристора при пуске(торм.)двигателя,A, Iaрт=", s.Iart);

  s.kRdt = askInRange(
      c, [&] { c.printLine("динамическое сопротивление тиристора Rдт=(0.2...0.3) от Uк:Iарт"); },
      "Введите  значение  коэффициэнта", 0.2f, 0.3f);
  // The "Uк" of the explanation is a fixed 1 V, not the commutation drop.
  s.Rdt = s.kRdt * 1.0f / s.Iart;

  s.U0 = askInRange(
      c,
      [&] {
        c.printLabelled("динамическое  сопротивление тиристора ,Ом, Rдт=", s.Rdt);
        c.printLine("напряжение  спрямления  ВАХ U0=(1.35...1.55),В");
      },
      "Введите  значение  U0=", 1.35f, 1.55f);
  s.Upsr = (s.Rdt * s.In + s.U0) / 3.0f;
  c.printLabelled("среднее  значение  падения  напряж. на тиристоре,В, Uпср=", s.Upsr);

  s.pUdr = askInRange(
      c,
      [&] { c.printLine("падение  напряж. на  активн. сопрот. сглаж. дросселя(0.5...1)% от Uн"); },
      "Введите  значение  коэффициента  в %", 0.5f, 1.0f);
  s.Udr = s.pUdr * s.Un / 100.0f;
  c.printLabelled("падение  напряж. на  активн. сопрот. сглаж. дросселя,В, Uдр=", s.Udr);
  c.printLine();

  // Midpoint or bridge is decided on this test alone; the guards further on
  // catch the codes that fall between the groups.
  if (isMidpoint(s)) return midpointDrops(s, c);
  return bridgeDrops(s, c);
}

}  // namespace tpd
