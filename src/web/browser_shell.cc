#include "web/browser_shell.h"

#include <emscripten.h>

EM_JS(void, tpd_page_write_line, (const char* text), {
  window.tpdPage.writeLine(UTF8ToString(text));
});

namespace tpd {

bool BrowserShell::run(const std::string& command) {
  // Keys typed meanwhile stay queued for the dialogue, as they would while
  // a program runs that reads none of them.
  tpd_page_write_line(("В браузере внешние программы не запускаются: " + command).c_str());
  emscripten_sleep(2000);
  return true;
}

}  // namespace tpd
