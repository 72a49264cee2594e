/*
 * Gathers the report in text_ and hands it to the page whole at close, as a slice copied out of
 * the program's heap.
 */
#include "web/browser_printer.h"

#include <emscripten.h>

// The page side is web/page/report.js (window.tpdPage.report).
EM_JS(void, tpd_page_report, (const char* text, int length, const char* name), {
  window.tpdPage.report(HEAPU8.slice(text, text + length), UTF8ToString(name));
});

namespace tpd {

PrintOutcome BrowserPrinter::close() {
  static constexpr char kName[] = "TPD-REPORT.TXT";
  tpd_page_report(text_.data(), static_cast<int>(text_.size()), kName);
  return {PrintOutcome::Kind::Offered, kName};
}

}  // namespace tpd
