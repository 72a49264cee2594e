#include "web/browser_shell.h"

#include <emscripten.h>
#include <strings.h>

EM_JS(void, tpd_page_write_line, (const char* text), {
  window.tpdPage.writeLine(UTF8ToString(text));
});

namespace tpd {

std::string toolLine(const std::string& command) {
  // The two programs the tool answers start, by what they are.
  struct Tool {
    const char* command;
    const char* what;
  };
  static constexpr Tool kTools[] = {
      {"C:\\PLEKA\\exe\\velQ5.exe", "база данных элементов"},
      {"C:\\PLEKA\\EXE\\TQ4820.EXE", "программа настройки принтера"},
  };
  for (const Tool& t : kTools)
    if (strcasecmp(command.c_str(), t.command) == 0)
      return std::string("В браузере не запускается ") + t.what + ": расчет продолжается";
  return "В браузере внешние программы не запускаются: " + command;
}

bool BrowserShell::run(const std::string& command) {
  // Keys typed meanwhile stay queued for the dialogue, as they would while
  // a program runs that reads none of them.
  tpd_page_write_line(toolLine(command).c_str());
  emscripten_sleep(2000);
  return true;
}

}  // namespace tpd
