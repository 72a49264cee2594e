#include "tools/launcher.h"

#include "ports/command_shell.h"

namespace tpd {

namespace {

constexpr const char* kDatabase = "C:\\PLEKA\\exe\\velQ5.exe";
constexpr const char* kPrinterSetup = "C:\\PLEKA\\EXE\\TQ4820.EXE";

}  // namespace

void launchTools(DesignState& s, Console& c, CommandShell* shell) {
  c.printLine("При рaботе с бaзой дaнных предвaрительно зaпишите");
  c.printLine("рaсчетные дaнные для выборa элементa из БД");
  c.printLine("и запишите результаты работы с БД ");
  c.printLine("При работе с базой данных  -введите 1");
  c.printLine("При рaботе со спрaвочником -введите 2");
  s.ToolChoice = c.inputNumber();
  // The reference book is on the user's desk: nothing to start.
  if (s.ToolChoice == 2.0f) return;
  if (s.ToolChoice == 1.0f) {
    c.printLine("Для настройки принтера введите 3");
    c.printLine("При настроенном принтере- введите любую цифру");
    s.PrinterChoice = c.inputNumber();
    if (s.PrinterChoice == 3.0f) runTool(c, shell, kPrinterSetup);
  }
  // Every other first answer goes straight to the database.
  runTool(c, shell, kDatabase);
}

void runTool(Console& c, CommandShell* shell, const std::string& command) {
  bool started = false;
  if (shell != nullptr) {
    c.suspendForProgram();
    try {
      started = shell->run(command);
    } catch (...) {
      // A signal during the run ends tpd: the terminal is taken back first.
      c.resumeAfterProgram();
      throw;
    }
    c.resumeAfterProgram();
  }
  c.setColors(7, 1);
  c.clearScreen();
  // Cleared first, so the line stays in view above the caller's entry.
  if (!started) c.printLine("Не удалось запустить командный процессор");
}

}  // namespace tpd
