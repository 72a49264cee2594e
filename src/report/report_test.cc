/*
 * Runs the report against a printer that only gathers text in memory, so neither a print queue nor
 * a file is involved. A state with a recognisable number in each printed field is compared with
 * the whole expected page, then a fresh state with NaN and infinity put in checks how unusual
 * values look. The last test covers the screen sentences by themselves, without printing anything.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>


namespace tpd {
namespace {

// Keeps what the report writes and notes whether close() came after the
// last line.
class RecordingPrinter : public ReportPrinter {
 public:
  // Pieces are joined with nothing between them, so any space in the result was sent by the report
  // itself.
  void text(std::string_view utf8) override { out += utf8; }
  void lineEnd() override { out += '\n'; }
  // Takes a copy of the text so far instead of setting a flag. Text sent after close() would
  // lengthen out but not this copy, and a report that was never closed would leave it empty;
  // either way the comparison with the full page fails.
  PrintOutcome close() override {
    closedAfter = out;
    // Differs from a default PrintOutcome, whose savedAs is empty, so the test can tell that
    // printReport passes on what the printer returned.
    return {PrintOutcome::Kind::Saved, "R.TXT"};
  }
  std::string out;
  std::string closedAfter;
};

// Every printed quantity holds its own line number (and a quarter), so a
// value on the wrong line shows at once; the second value of the pulse-number
// line is negative.
DesignState numberedState() {
  DesignState s;
  s.U1l = 19.25f;
  // The text for this line ends in a space of its own, so the expected page has two spaces before
  // 20.25, where its neighbours have one.
  s.fs = 20.25f;
  s.Us = 21.25f;
  s.Pnom = 23.25f;
  s.Un = 24.25f;
  s.In = 25.25f;
  s.Nn = 26.25f;
  s.P = 27.25f;
  s.A = 28.25f;
  s.Rya = 29.25f;
  s.Rko = 30.25f;
  s.Lyats = 31.25f;
  s.Kd = 32.25f;
  s.Ke = 33.25f;
  s.D = 36.25f;
  s.Ismin = 37.25f;
  s.T = 39.25f;
  // Not a possible circuit number, and it need not be: the report prints C like any other quantity
  // and does not choose lines by it.
  s.C = 40.25f;
  s.Edo = 43.25f;
  s.Edmin = 44.25f;
  s.Amin = 45.25f;
  s.Amaks = 46.25f;
  s.U1g = 48.25f;
  s.IrRipple = 49.25f;
  s.Kf = 50.25f;
  s.n = 51.25f;
  s.nPulse = -51.5f;
  s.Udop = 52.25f;
  s.I2f = 53.25f;
  s.Iud = 54.25f;
  s.UblockRated = 56.25f;
  s.UrevRated = 57.25f;
  s.Ir = 58.25f;
  s.IudRated = 59.25f;
  s.Stp = 61.25f;
  s.Unn = 62.25f;
  s.Uvv = 63.25f;
  s.I2fn = 64.25f;
  s.Pkhkh = 65.25f;
  s.Pkz = 66.25f;
  s.UkzRated = 67.25f;
  s.B = 68.25f;
  s.ConnRated = 69.25f;
  s.Ltf = 70.25f;
  s.Rtf = 71.25f;
  s.Ldrst = 73.25f;
  s.Rdrst = 74.25f;
  s.Indr = 75.25f;
  s.Lurp = 77.25f;
  s.Rurp = 78.25f;
  s.Iur = 79.25f;
  s.Lpst = 81.25f;
  s.Rpst = 82.25f;
  s.Ipst = 83.25f;
  s.Lpr = 85.25f;
  s.Lkr = 86.25f;
  s.Lsum = 87.25f;
  s.Ra = 88.25f;
  return s;
}

const char kExpected[] = R"report(ПЕРЕЧЕНЬ СХЕМ РАСЧЕТА СИЛОВЫХ СХЕМ ПО СИСТЕМЕ ТП-Д:
C=0    НУЛЕВАЯ      НЕРЕВЕРСИВНАЯ  С  ТРАНСФОРМАТОРОМ;
C=1    НУЛЕВАЯ        РЕВЕРСИВНАЯ   С ТРАНСФОРМАТОРОМ;
       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С СОВМЕСТНЫМ УПРАВЛЕНИЕМ;
C=2    НУЛЕВАЯ     РЕВЕРСИВНАЯ    С    ТРАНСФОРМАТОРОМ
       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С РАЗДЕЛЬНЫМ УПРАВЛЕНИЕМ;
C=3    МОСТОВАЯ    НЕРЕВЕРСИВНАЯ  БЕЗ  ТРАНСФОРМАТОРА;
C=4    МОСТОВАЯ    РЕВЕРСИВНАЯ   БЕЗ   ТРАНСФОРМАТОРА;
C=5    МОСТОВАЯ    НЕРЕВЕРСИВНАЯ  С   ТРАНСФОРМАТОРОМ;
C=6    МОСТОВАЯ      РЕВЕРСИВНАЯ   С   ТРАНСФОРМАТОРОМ
C      ПЕРЕКРЕСТНОЙ СХЕМОЙ И С СОВМЕСТНЫМ УПРАВЛЕНИЕМ;
C=7    МОСТОВАЯ    РЕВЕРСИВНАЯ    С    ТРАНСФОРМАТОРОМ
       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С СОВМЕСТНЫМ УПРАВЛЕНИЕМ;
C=8    МОСТОВАЯ    РЕВЕРСИВНАЯ    С    ТРАНСФОРМАТОРОМ
       ВСТРЕЧНО-ПАРАЛЛЕЛЬНАЯ С РАЗДЕЛЬНЫМ УПРАВЛЕНИЕМ;
 
    ИСХОДНЫЕ ДАННЫЕ ДЛЯ РАСЧЕТА
    1.ПАРАМЕТРЫ СИЛОВОЙ СЕТИ:
ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л= 19.25 B
ЧАСТОТА СЕТИ                                fс=  20.25 Гц
ВОЗМОЖНЫЕ КОЛЕБАНИЯ НАПРЯЖЕНИЯ СЕТИ         Uс= 21.25 %
    2.ПАРАМЕТРЫ ДВИГАТЕЛЯ:
НОМИНАЛЬНАЯ МОЩНОСТЬ                        Pн= 23.25 кВт
HOМИНАЛЬНОЕ НАПРЯЖЕНИЕ                      Uн= 24.25 B
НОМИНАЛЬНЫЙ ТОК                             Iн= 25.25 A
НОМИНАЛЬНАЯ ЧАСТОТА ВРАЩЕНИЯ                Nн= 26.25 об/мин
ЧИСЛО ПАР ПОЛЮСОВ                           P= 27.25 
ЧИСЛО ПАР ПАРАЛЛЕЛЬНЫХ ВЕТВЕЙ ОБМОТКИ       А= 28.25 
СОПРОТИВЛЕНИЕ ОБМОТКИ ЯКОРЯ                 Rя= 29.25 Ом
СОПРОТИВЛЕНИЕ КОМПЕНСАЦИОННОЙ ОБМОТКИ       Rко= 30.25 Ом
ИНДУКТИВНОСТЬ ЦЕПИ ЯКОРЯ                    Lя= 31.25 Гн
КОЭФФИЦИЕНТ ПЕРЕДАЧИ ДВИГАТЕЛЯ              Кд= 32.25 1/(В*С)
КОЭФФИЦИЕНТ ПЕРЕДАЧИ ПО Э.Д.С.              Ке= 33.25 В*С
ДВИГАТЕЛЬ КОМПЕНСИРОВАН (1), HET  (2)
    3.ТЕХНИЧЕСКИЕ УСЛОВИЯ:
ДИАПАЗОН РЕГУЛИРОВАНИЯ                      D= 36.25 
МИНИМАЛЬНЫЙ СТАТИЧЕСКИЙ ТОК                 Iсмин= 37.25 А
ПЕРЕПАД РАБОЧЕЙ ТЕМПЕРАТУРЫ ДВИГАТЕЛЯ
 И ОКРУЖАЮЩЕЙ СРЕДЫ                         T= 39.25 град
НОМЕР СИЛОВОЙ СХЕМЫ ЭЛЕКТРОПРИВОДА          С= 40.25 
    РАСЧЕТНЫЕ ВЕЛИЧИНЫ:
    1.ПРЕОБРАЗОВАТЕЛЬ:
Э.Д.С. УСЛОВНОГО ХОЛОСТОГО ХОДА             Еdo= 43.25 B
МИНИМАЛЬНАЯ Э.Д.С.                          Edмин= 44.25 B
МИНИМАЛЬНЫЙ УГОЛ РЕГУЛИРОВАНИЯ              Aмин= 45.25 РАД
МАКСИМАЛЬНЫЙ УГОЛ РЕГУЛИРОВАНИЯ             Aмакс= 46.25 РАД
ОТНОСИТЕЛЬНОЕ ЗНАЧЕНИЕ НАПРЯЖЕНИЯ
1-ОЙ ГАРМОНИКИ                              U1г= 48.25 отн.ед.
ВЕЛИЧИНА ПУЛЬСАЦИИ ПЕРВОЙ ГАРМОНИКИ ТОКА    I1г= 49.25 %
КОЭФФИЦИЕНТ ФОРМЫ ТОКА                      Кф= 50.25 
ПУЛЬСНОСТЬ СХЕМЫ ВЫПРЯМЛЕНИЯ                n= 51.25 /-51.5 
МАКСИМАЛЬНОЕ ДОП.ОБРАТНОЕ НАПРЯЖЕНИЕ        Uмакс= 52.25 В
СРЕДНИЙ ТОК ЧЕРЕЗ ТИРИСТОР                  Iср= 53.25 A
УДАРНЫЙ ТОК                                 Iуд= 54.25 А
    ПАСПОРТНЫЕ ДАННЫЕ ТИРИСТОРА:
ДОП.ПРЯМОЕ НАПРЯЖЕНИЕ В ЗАПЕРТОМ СОСТОЯНИИ  Uпр= 56.25 В
ДОП.ОБРАТНОЕ НАПРЯЖЕНИЕ                     Uобр= 57.25 В
СРЕДНИЙ ТОК ЧЕРЕЗ ТИРИСТОР                  Iср= 58.25 А
УДАРНЫЙ ТОК ТИРИСТОРА                       Iуд= 59.25 А
    2.СИЛОВОЙ ТРАНСФОРМАТОР:
ПОЛНАЯ МОЩНОСТЬ                             Sт= 61.25 кВА
НИЖНЕЕ НАПРЯЖЕНИЕ                           Uнн= 62.25 В
ВЕРХНЕЕ НАПРЯЖЕНИЕ                          Uвв= 63.25 В
НОМИНАЛЬНЫЙ ТОК ФАЗЫ                        I2фн= 64.25 А
ПОТЕРИ Х.Х.                             Pxx= 65.25 Вт
ПОТЕРИ К.З.                                 Pкз= 66.25 Вт
НАПРЯЖЕНИЕ К.З.                             Uкз= 67.25 %
ЧИСЛО ВТОРИЧНЫХ ОБМОТОК                     B= 68.25 
СХЕМА СОЕДИНЕНИЯ ОБМОТОК                        69.25 
ИНДУКТИВНОСТЬ ФАЗЫ                          Lтф= 70.25 Гн
АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rтф= 71.25 Ом
    3.СГЛАЖИВАЮЩИЙ ДРОССЕЛЬ:
ИНДУКТИВНОСТЬ                               Lдр= 73.25 Гн
АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rдр= 74.25 Ом
НОМИНАЛЬНЫЙ ТОК                             Iндр= 75.25 А
    4.УРАВНИТЕЛЬНЫЙ РЕАКТОР:
ИНДУКТИВНОСТЬ                               Lур= 77.25 Гн
АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rур= 78.25 Ом
НОМИНАЛЬНЫЙ ТОК                             Iнур= 79.25 А
    5.ТОКООГРАНИЧИВАЮЩИЙ РЕАКТОР:
ИНДУКТИВНОСТЬ                               Lр= 81.25 Гн
АКТИВНОЕ СОПРОТИВЛЕНИЕ                      Rар= 82.25 Ом
НОМИНАЛЬНЫЙ ТОК                             Iнр= 83.25 А
    6.СИЛОВАЯ ЦЕПЬ СИСТЕМЫ ТП-Д:
ПРЕДЕЛЬНО НЕОБХОДИМАЯ ИНДУКТИВНОСТЬ         Lпред= 85.25 Гн
КРИТИЧЕСКАЯ ИНДУКТИВНОСТЬ                   Lкр= 86.25 Гн
СУММАРНАЯ ИНДУКТИВНОСТЬ ЦЕПИ                Lсум= 87.25 Гн
СУММАРНОЕ АКТИВНОЕ СОПРОТИВЛЕНИЕ ЦЕПИ       Rсум= 88.25 Ом
******* ВАРИАНТ РАСЧЕТА ОКОНЧЕН ******
)report";

TEST(Report, PrintsTheEightyNineLinesInOrder) {
  RecordingPrinter printer;
  PrintOutcome outcome = printReport(numberedState(), printer);
  // Compared byte for byte, so letters that merely look alike are different: a Latin B and a
  // Cyrillic В are not interchangeable between the table and this page.
  EXPECT_EQ(printer.out, kExpected);
  EXPECT_EQ(printer.closedAfter, kExpected);
  EXPECT_EQ(outcome.savedAs, "R.TXT");
}

TEST(Report, AFreshStatePrintsZerosAndUndefinedValuesMarked) {
  DesignState s;
  s.Amaks = std::numeric_limits<float>::quiet_NaN();
  s.Lpr = std::numeric_limits<float>::infinity();
  RecordingPrinter printer;
  printReport(s, printer);
  const std::string& r = printer.out;
  // The word stands where the digits would, with the same space on either side, and the unit still
  // follows it.
  EXPECT_NE(r.find("\nМАКСИМАЛЬНЫЙ УГОЛ РЕГУЛИРОВАНИЯ             Aмакс= НЕОПР. РАД\n"), std::string::npos);
  EXPECT_NE(r.find("\nПРЕДЕЛЬНО НЕОБХОДИМАЯ ИНДУКТИВНОСТЬ         Lпред= ∞ Гн\n"), std::string::npos);
  // Zero keeps the leading space that a minus sign would fill, hence "/ 0 " here against "/-51.5 "
  // on the numbered page.
  EXPECT_NE(r.find("\nПУЛЬСНОСТЬ СХЕМЫ ВЫПРЯМЛЕНИЯ                n= 0 / 0 \n"), std::string::npos);
}

TEST(Report, TheScreenLineSaysWhereTheReportWent) {
  struct Case {
    PrintOutcome outcome;
    const char* line;
  };
  // Saved appears twice, with a bare name and with a full path, to show that neither is shortened
  // or completed. Printed expects an empty string, meaning there is nothing to show.
  const Case cases[] = {
      {{PrintOutcome::Kind::Printed, {}}, ""},
      {{PrintOutcome::Kind::Saved, "TPD-REPORT-2.TXT"},
       "Принтер недоступен, результаты записаны в файл TPD-REPORT-2.TXT"},
      {{PrintOutcome::Kind::Saved, "/home/u/TPD-REPORT.TXT"},
       "Принтер недоступен, результаты записаны в файл /home/u/TPD-REPORT.TXT"},
      {{PrintOutcome::Kind::Lost, {}}, "Результаты не удалось ни распечатать, ни записать в файл"},
  };
  // EXPECT_EQ does not stop the loop, so one run reports every sentence that is wrong.
  for (const Case& c : cases) EXPECT_EQ(outcomeLine(c.outcome), c.line);
}

}  // namespace
}  // namespace tpd
