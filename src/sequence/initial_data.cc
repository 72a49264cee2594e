/*
 * Runs two forms over the same 17 fields of DesignState: one asks for each value, the other shows
 * each value already there. Both walk the list from initialDataFields() with one index, which
 * picks the member to read or write and its text in the matching array, so the arrays and that
 * list must keep one order. Neither form checks ranges. The errors question only returns its
 * answer; repeating the entry is left to the caller.
 */
#include "sequence/initial_data.h"

namespace tpd {
namespace {

// Entry i belongs to member i of initialDataFields(); an entry inserted or moved in one place
// alone would store answers in the wrong fields.
constexpr const char* kPrompts[17] = {
    "линейное напряжение сети,В, U1л=",
    "частота  сети,Гц, fс=",
    "возможные колебания напряжения сети,%, Uс=",
    "номин.мощность  ДПТ,кВт, Pном=",
    "номин.ток  ДПТ,А, Iн=",
    "номин.частота вращения якоря  ДПТ,об\\мин, Nн=",
    "номин.напряжение  ДПТ,В, Uн=",
    "число пар полюсов  ДПТ,P=",
    "число пар параллельных ветвей обмотки,A=",
    "сопротивление обм.якоря и доп.полюсов,Ом, Rя=",
    "пульсность схемы  ,n=",
    "индуктивность  якорной  цепи двигателя,Гн, Lяц=",
    "число фаз схемы ,m=",
    "сопротивление компенсац.обмотки,Ом, Rко=",
    "диапазон  регулирования  ,D=",
    "минимальный  статический  ток,A, Iсmin=",
    "перепад рабочей температуры двигателя и окр.среды,град., T=",
};

// Not simply the prompts with " ..." added: the spacing differs too, as in the armature speed
// line, so these texts can't be built from kPrompts.
constexpr const char* kReviewTexts[17] = {
    "линейное напряжение сети,В, U1л= ...",
    "частота  сети,Гц, fс= ...",
    "возможные колебания напряжения сети,%, Uс= ...",
    "номин.мощность  ДПТ,кВт, Pном= ...",
    "номин.ток  ДПТ,А, Iн= ...",
    "номин.частота вращения якоря ДПТ,об\\мин, Nн= ...",
    "номин.напряжение  ДПТ,В, Uн= ...",
    "число пар полюсов  ДПТ,P= ...",
    "число пар параллельных ветвей обмотки,A= ...",
    "сопротивление обм.якоря и доп.полюсов,Ом, Rя= ...",
    "пульсность схемы  ,n= ...",
    "индуктивность  якорной  цепи двигателя,Гн, Lяц= ...",
    "число фаз схемы ,m= ...",
    "сопротивление компенсац.обмотки,Ом, Rко= ...",
    "диапазон  регулирования  ,D= ...",
    "минимальный  статический  ток,A, Iсmin= ...",
    "перепад рабочей температуры двигателя и окр.среды,град., T= ...",
};

constexpr const char* kHeading = "     ИСХОДНЫЕ  ДАННЫЕ  ДЛЯ  РАСЧЕТА:";
constexpr const char* kVolt = "В";

}  // namespace

void enterInitialData(DesignState& s, Console& console, bool repeated) {
  // The first entry follows the load offer's return to 80 columns, which has
  // just cleared the screen; only a repeated entry clears and heads the form.
  if (repeated) {
    console.clearScreen();
    console.setWidth(80);
    console.printLine(kHeading);
  }
  auto fields = initialDataFields();
  for (int i = 0; i < 17; ++i) {
    if (i == 0) {
      console.printLine();
      console.printLine("1.Параметры  силовой  сети:");
    } else if (i == 3) {
      // Indices 0 to 2 are the network values; 3 to 16 belong to the motor section.
      console.printLine();
      console.printLine("2.Параметры  ДПТ:");
    }
    console.printText(kPrompts[i]);
    // The unit comes before the question mark of inputNumber(), giving "U1л=В? 380" on the screen.
    if (i == 0) console.printText(kVolt);
    s.*fields[i] = console.inputNumber();
  }
}

void reviewInitialData(const DesignState& s, Console& console) {
  console.clearScreen();
  console.setWidth(80);
  console.printLine(kHeading);
  auto fields = initialDataFields();
  for (int i = 0; i < 17; ++i) {
    if (i == 0) {
      console.printLine();
      console.printLine("1.Параметры  силовой  сети :");
    } else if (i == 3) {
      console.printLine();
      console.printLine("2.Параметры  ДПТ:");
    }
    // Only the first value has a unit after it. printValue leaves the line open, so it is ended
    // here, while printLabelled ends its own.
    if (i == 0) {
      console.printValue(kReviewTexts[i], s.*fields[i], kVolt);
      console.printLine();
    } else {
      console.printLabelled(kReviewTexts[i], s.*fields[i]);
    }
  }
}

bool askInputErrors(Console& console) {
  console.printLine();
  console.printLine();
  console.printLine("Были ли ошибки при  вводе ?");
  console.printLine("        Y or N");
  return console.askYesNo();
}

}  // namespace tpd
