/*
 * Prints the results report from one constant table and turns the outcome of the printing into a
 * line for the screen. Each table row pairs a caption with up to two pointers to members of
 * DesignState, so the rows hold no values; the numbers are read from whatever state is passed in.
 * The printing loop and the listing of reported fields walk the same table in the same order, so a
 * row added, moved or removed changes both together. The printer receives text and line ends row
 * by row and is closed after the last one; the outcome it gives back can then be passed to
 * outcomeLine for its wording.
 */
#include "report/report.h"

#include <array>
#include <string_view>

#include "dialogue/number_format.h"

namespace tpd {

namespace {

// One report line: its text, the value after it (if any), the text after the
// value, and a second value after that text (only the pulse-number line,
// which shows the entered n beside the one the ripple was worked out with).
struct ReportLine {
  std::string_view text;
  float DesignState::*value;
  std::string_view after;
  float DesignState::*second;
};

// Line 44 is the EMF of the balance at the lowest speed; line 54 the
// calculated surge current that the thyristor had to withstand.
constexpr std::array<ReportLine, 89> kLines{{
    {"ПЕРЕЧЕНЬ СХЕМ РАСЧЕТА СИЛОВЫХ СХЕМ ПО СИСТЕМЕ ТП-Д:", nullptr, "", nullptr},  // 1
    {"C=0    НУЛЕВАЯ      НЕРЕВЕРСИВНАЯ  С  ТРАНСФОРМАТОРОМ;", nullptr, "", nullptr},  // 2
    {"C=1    НУЛЕВАЯ        РЕВЕРСИВНАЯ   С ТРАНСФОРМАТОРОМ;", nullptr, "", nullptr},  // 3
    {"       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С СОВМЕСТНЫМ УПРАВЛЕНИЕМ;", nullptr, "", nullptr},  // 4
    {"C=2    НУЛЕВАЯ     РЕВЕРСИВНАЯ    С    ТРАНСФОРМАТОРОМ", nullptr, "", nullptr},  // 5
    {"       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С РАЗДЕЛЬНЫМ УПРАВЛЕНИЕМ;", nullptr, "", nullptr},  // 6
    {"C=3    МОСТОВАЯ    НЕРЕВЕРСИВНАЯ  БЕЗ  ТРАНСФОРМАТОРА;", nullptr, "", nullptr},  // 7
    {"C=4    МОСТОВАЯ    РЕВЕРСИВНАЯ   БЕЗ   ТРАНСФОРМАТОРА;", nullptr, "", nullptr},  // 8
    {"C=5    МОСТОВАЯ    НЕРЕВЕРСИВНАЯ  С   ТРАНСФОРМАТОРОМ;", nullptr, "", nullptr},  // 9
    {"C=6    МОСТОВАЯ      РЕВЕРСИВНАЯ   С   ТРАНСФОРМАТОРОМ", nullptr, "", nullptr},  // 10
    {"C      ПЕРЕКРЕСТНОЙ СХЕМОЙ И С СОВМЕСТНЫМ УПРАВЛЕНИЕМ;", nullptr, "", nullptr},  // 11
    {"C=7    МОСТОВАЯ    РЕВЕРСИВНАЯ    С    ТРАНСФОРМАТОРОМ", nullptr, "", nullptr},  // 12
    {"       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С СОВМЕСТНЫМ УПРАВЛЕНИЕМ;", nullptr, "", nullptr},  // 13
    {"C=8    МОСТОВАЯ    РЕВЕРСИВНАЯ    С    ТРАНСФОРМАТОРОМ", nullptr, "", nullptr},  // 14
    {"       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С РАЗДЕЛЬНЫМ УПРАВЛЕНИЕМ;", nullptr, "", nullptr},  // 15
    {" ", nullptr, "", nullptr},  // 16
    {"    ИСХОДНЫЕ ДАННЫЕ ДЛЯ РАСЧЕТА", nullptr, "", nullptr},  // 17
    {"    1.ПАРАМЕТРЫ СИЛОВОЙ СЕТИ:", nullptr, "", nullptr},  // 18
    {"ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л=", &DesignState::U1l, "B", nullptr},  // 19
    {"ЧАСТОТА СЕТИ                                fс= ", &DesignState::fs, "Гц", nullptr},  // 20
    {"ВОЗМОЖНЫЕ КОЛЕБАНИЯ НАПРЯЖЕНИЯ СЕТИ         Uс=", &DesignState::Us, "%", nullptr},  // 21
    {"    2.ПАРАМЕТРЫ ДВИГАТЕЛЯ:", nullptr, "", nullptr},  // 22
    {"НОМИНАЛЬНАЯ МОЩНОСТЬ                        Pн=", &DesignState::Pnom, "кВт", nullptr},  // 23
    {"HOМИНАЛЬНОЕ НАПРЯЖЕНИЕ                      Uн=", &DesignState::Un, "B", nullptr},  // 24
    {"НОМИНАЛЬНЫЙ ТОК                             Iн=", &DesignState::In, "A", nullptr},  // 25
    {"НОМИНАЛЬНАЯ ЧАСТОТА ВРАЩЕНИЯ                Nн=", &DesignState::Nn, "об/мин", nullptr},  // 26
    {"ЧИСЛО ПАР ПОЛЮСОВ                           P=", &DesignState::P, "", nullptr},  // 27
    {"ЧИСЛО ПАР ПАРАЛЛЕЛЬНЫХ ВЕТВЕЙ ОБМОТКИ       А=", &DesignState::A, "", nullptr},  // 28
    {"СОПРОТИВЛЕНИЕ ОБМОТКИ ЯКОРЯ                 Rя=", &DesignState::Rya, "Ом", nullptr},  // 29
    {"СОПРОТИВЛЕНИЕ КОМПЕНСАЦИОННОЙ ОБМОТКИ       Rко=", &DesignState::Rko, "Ом", nullptr},  // 30
    {"ИНДУКТИВНОСТЬ ЦЕПИ ЯКОРЯ                    Lя=", &DesignState::Lyats, "Гн", nullptr},  // 31
    {"КОЭФФИЦИЕНТ ПЕРЕДАЧИ ДВИГАТЕЛЯ              Кд=", &DesignState::Kd, "1/(В*С)", nullptr},  // 32
    {"КОЭФФИЦИЕНТ ПЕРЕДАЧИ ПО Э.Д.С.              Ке=", &DesignState::Ke, "В*С", nullptr},  // 33
    {"ДВИГАТЕЛЬ КОМПЕНСИРОВАН (1), HET  (2)", nullptr, "", nullptr},  // 34
    {"    3.ТЕХНИЧЕСКИЕ УСЛОВИЯ:", nullptr, "", nullptr},  // 35
    {"ДИАПАЗОН РЕГУЛИРОВАНИЯ                      D=", &DesignState::D, "", nullptr},  // 36
    {"МИНИМАЛЬНЫЙ СТАТИЧЕСКИЙ ТОК                 Iсмин=", &DesignState::Ismin, "А", nullptr},  // 37
    {"ПЕРЕПАД РАБОЧЕЙ ТЕМПЕРАТУРЫ ДВИГАТЕЛЯ", nullptr, "", nullptr},  // 38
    {" И ОКРУЖАЮЩЕЙ СРЕДЫ                         T=", &DesignState::T, "град", nullptr},  // 39
    {"НОМЕР СИЛОВОЙ СХЕМЫ ЭЛЕКТРОПРИВОДА          С=", &DesignState::C, "", nullptr},  // 40
    {"    РАСЧЕТНЫЕ ВЕЛИЧИНЫ:", nullptr, "", nullptr},  // 41
    {"    1.ПРЕОБРАЗОВАТЕЛЬ:", nullptr, "", nullptr},  // 42
    {"Э.Д.С. УСЛОВНОГО ХОЛОСТОГО ХОДА             Еdo=", &DesignState::Edo, "B", nullptr},  // 43
    {"МИНИМАЛЬНАЯ Э.Д.С.                          Edмин=", &DesignState::Edmin, "B", nullptr},  // 44
    {"МИНИМАЛЬНЫЙ УГОЛ РЕГУЛИРОВАНИЯ              Aмин=", &DesignState::Amin, "РАД", nullptr},  // 45
    {"МАКСИМАЛЬНЫЙ УГОЛ РЕГУЛИРОВАНИЯ             Aмакс=", &DesignState::Amaks, "РАД", nullptr},  // 46
    {"ОТНОСИТЕЛЬНОЕ ЗНАЧЕНИЕ НАПРЯЖЕНИЯ", nullptr, "", nullptr},  // 47
    {"1-ОЙ ГАРМОНИКИ                              U1г=", &DesignState::U1g, "отн.ед.", nullptr},  // 48
    {"ВЕЛИЧИНА ПУЛЬСАЦИИ ПЕРВОЙ ГАРМОНИКИ ТОКА    I1г=", &DesignState::IrRipple, "%", nullptr},  // 49
    {"КОЭФФИЦИЕНТ ФОРМЫ ТОКА                      Кф=", &DesignState::Kf, "", nullptr},  // 50
    {"ПУЛЬСНОСТЬ СХЕМЫ ВЫПРЯМЛЕНИЯ                n=", &DesignState::n, "/", &DesignState::nPulse},  // 51
    {"МАКСИМАЛЬНОЕ ДОП.ОБРАТНОЕ НАПРЯЖЕНИЕ        Uмакс=", &DesignState::Udop, "В", nullptr},  // 52
    {"СРЕДНИЙ ТОК ЧЕРЕЗ ТИРИСТОР                  Iср=", &DesignState::I2f, "A", nullptr},  // 53
    {"УДАРНЫЙ ТОК                                 Iуд=", &DesignState::Iud, "А", nullptr},  // 54
    {"    ПАСПОРТНЫЕ ДАННЫЕ ТИРИСТОРА:", nullptr, "", nullptr},  // 55
    {"ДОП.ПРЯМОЕ НАПРЯЖЕНИЕ В ЗАПЕРТОМ СОСТОЯНИИ  Uпр=", &DesignState::UblockRated, "В", nullptr},  // 56
    {"ДОП.ОБРАТНОЕ НАПРЯЖЕНИЕ                     Uобр=", &DesignState::UrevRated, "В", nullptr},  // 57
    {"СРЕДНИЙ ТОК ЧЕРЕЗ ТИРИСТОР                  Iср=", &DesignState::Ir, "А", nullptr},  // 58
    {"УДАРНЫЙ ТОК ТИРИСТОРА                       Iуд=", &DesignState::IudRated, "А", nullptr},  // 59
    {"    2.СИЛОВОЙ ТРАНСФОРМАТОР:", nullptr, "", nullptr},  // 60
    {"ПОЛНАЯ МОЩНОСТЬ                             Sт=", &DesignState::Stp, "кВА", nullptr},  // 61
    {"НИЖНЕЕ НАПРЯЖЕНИЕ                           Uнн=", &DesignState::Unn, "В", nullptr},  // 62
    {"ВЕРХНЕЕ НАПРЯЖЕНИЕ                          Uвв=", &DesignState::Uvv, "В", nullptr},  // 63
    {"НОМИНАЛЬНЫЙ ТОК ФАЗЫ                        I2фн=", &DesignState::I2fn, "А", nullptr},  // 64
    {"ПОТЕРИ Х.Х.                             Pxx=", &DesignState::Pkhkh, "Вт", nullptr},  // 65
    {"ПОТЕРИ К.З.                                 Pкз=", &DesignState::Pkz, "Вт", nullptr},  // 66
    {"НАПРЯЖЕНИЕ К.З.                             Uкз=", &DesignState::UkzRated, "%", nullptr},  // 67
    {"ЧИСЛО ВТОРИЧНЫХ ОБМОТОК                     B=", &DesignState::B, "", nullptr},  // 68
    {"СХЕМА СОЕДИНЕНИЯ ОБМОТОК                       ", &DesignState::ConnRated, "", nullptr},  // 69
    {"ИНДУКТИВНОСТЬ ФАЗЫ                          Lтф=", &DesignState::Ltf, "Гн", nullptr},  // 70
    {"АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rтф=", &DesignState::Rtf, "Ом", nullptr},  // 71
    {"    3.СГЛАЖИВАЮЩИЙ ДРОССЕЛЬ:", nullptr, "", nullptr},  // 72
    {"ИНДУКТИВНОСТЬ                               Lдр=", &DesignState::Ldrst, "Гн", nullptr},  // 73
    {"АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rдр=", &DesignState::Rdrst, "Ом", nullptr},  // 74
    {"НОМИНАЛЬНЫЙ ТОК                             Iндр=", &DesignState::Indr, "А", nullptr},  // 75
    {"    4.УРАВНИТЕЛЬНЫЙ РЕАКТОР:", nullptr, "", nullptr},  // 76
    {"ИНДУКТИВНОСТЬ                               Lур=", &DesignState::Lurp, "Гн", nullptr},  // 77
    {"АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rур=", &DesignState::Rurp, "Ом", nullptr},  // 78
    {"НОМИНАЛЬНЫЙ ТОК                             Iнур=", &DesignState::Iur, "А", nullptr},  // 79
    {"    5.ТОКООГРАНИЧИВАЮЩИЙ РЕАКТОР:", nullptr, "", nullptr},  // 80
    {"ИНДУКТИВНОСТЬ                               Lр=", &DesignState::Lpst, "Гн", nullptr},  // 81
    {"АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rар=", &DesignState::Rpst, "Ом", nullptr},  // 82
    {"НОМИНАЛЬНЫЙ ТОК                             Iнр=", &DesignState::Ipst, "А", nullptr},  // 83
    {"    6.СИЛОВАЯ ЦЕПЬ СИСТЕМЫ ТП-Д:", nullptr, "", nullptr},  // 84
    {"ПРЕДЕЛЬНО НЕОБХОДИМАЯ ИНДУКТИВНОСТЬ         Lпред=", &DesignState::Lpr, "Гн", nullptr},  // 85
    {"КРИТИЧЕСКАЯ ИНДУКТИВНОСТЬ                   Lкр=", &DesignState::Lkr, "Гн", nullptr},  // 86
    {"СУММАРНАЯ ИНДУКТИВНОСТЬ ЦЕПИ                Lсум=", &DesignState::Lsum, "Гн", nullptr},  // 87
    {"СУММАРНОЕ АКТИВНОЕ СОПРОТИВЛЕНИЕ ЦЕПИ       Rсум=", &DesignState::Ra, "Ом", nullptr},  // 88
    {"******* ВАРИАНТ РАСЧЕТА ОКОНЧЕН ******", nullptr, "", nullptr},  // 89
}};

}  // namespace

// Works purely from the table: a row's shape decides what is sent, with no branch on the circuit
// or on the line number. The state is only read. The printer must be ready to take text on entry
// and is closed on return, so a caller has one report per call and must not close it again.
PrintOutcome printReport(const DesignState& state, ReportPrinter& printer) {
  for (const ReportLine& line : kLines) {
    printer.text(line.text);
    if (line.value) printer.text(formatNumber(state.*line.value));
    // Sent directly after the number, so any gap between the two has to come from formatNumber or
    // from this text. Quantities without a unit, such as D or the form factor Kf, have it empty
    // and send nothing here.
    if (!line.after.empty()) printer.text(line.after);
    if (line.second) printer.text(formatNumber(state.*line.second));
    printer.lineEnd();
  }
  // Reached only after the whole table has been sent. An exception thrown by the printer during
  // the loop passes straight through, and the report is then not closed here.
  return printer.close();
}

std::vector<float DesignState::*> reportedFields() {
  std::vector<float DesignState::*> fields;
  for (const ReportLine& line : kLines)
    for (float DesignState::*f : {line.value, line.second})
      if (f) fields.push_back(f);
  return fields;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a new Kind is added. Until it gets a case, such a kind would end in the message for a lost
// report.
std::string outcomeLine(const PrintOutcome& outcome) {
  switch (outcome.kind) {
    // The empty text is the sign that there is nothing to tell the user.
    case PrintOutcome::Kind::Printed: return {};
    case PrintOutcome::Kind::Saved: return "Принтер недоступен, результаты записаны в файл " + outcome.savedAs;
    // Reads savedAs just as the Saved case does, so a printer that answers Offered has to fill it
    // in as well; left empty, the sentence would end without a file name.
    case PrintOutcome::Kind::Offered: return "Отчет открыт для печати и записан в файл " + outcome.savedAs;
    case PrintOutcome::Kind::Lost: break;
  }
  // Stands after the switch so that each path returns a text: Lost arrives here through its break,
  // and so would a kind that matches no case. savedAs is not used, as no file was kept.
  return "Результаты не удалось ни распечатать, ни записать в файл";
}

}  // namespace tpd
