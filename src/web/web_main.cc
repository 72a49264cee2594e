// tpd in a web page: makes the browser's platform objects and runs the
// program over them; when it ends the page shows the status, and a key
// starts it again.
#include <emscripten.h>

#include "app/run_program.h"
#include "web/browser_files.h"
#include "web/browser_printer.h"
#include "web/browser_shell.h"
#include "web/page_terminal.h"
#include "web/web_variant_end.h"

EM_JS(void, tpd_page_started, (), { window.tpdPage.started(); });
EM_JS(void, tpd_page_ended, (int status, const char* error),
      { window.tpdPage.ended(status, UTF8ToString(error)); });

int main() {
  using namespace tpd;
  IndexedDbStorage storage;
  BrowserFiles files(storage);
  BrowserShell shell;
  for (;;) {
    PageTerminal page;
    BrowserPrinter printer;
    ProgramPlatform platform{page, page, page, files, files, &shell, printer};
    platform.variantEnded = webVariantEnd(page);
    tpd_page_started();
    const ProgramResult result = runProgram(platform);
    page.flush();
    tpd_page_ended(result.status, result.error.c_str());
    page.readKey();
  }
}
