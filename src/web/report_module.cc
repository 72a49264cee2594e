// The page's tpd-report: a module of its own, loaded when the page's
// "Документ" is first pressed (web/page/companions.js), so that the page's
// first load carries no document code. As tpd-report --svg does, it takes
// the design file's text; with it the inscription typed on the page and,
// when the dialogue's check ran for that variant, its point texts.
#include <emscripten.h>

#include <string>
#include <vector>

#include "web/web_document.h"

namespace {

std::vector<std::string>& madeSheets() {
  static std::vector<std::string> sheets;
  return sheets;
}

std::string text(const char* t) { return t ? t : ""; }

}  // namespace

// The number of sheets; 0 for a text that is no design file. Points are
// none (three null pointers) or the three texts of one check.
extern "C" EMSCRIPTEN_KEEPALIVE int tpd_report_make(const char* design, const char* p0, const char* p1,
                                                    const char* p2, const char* designation,
                                                    const char* organization, const char* author,
                                                    const char* checker) {
  std::vector<std::string> points;
  if (p0 && p1 && p2) points = {p0, p1, p2};
  const tpd::DocumentPeople people{text(designation), text(organization), text(author), text(checker)};
  madeSheets() = tpd::documentSheets(text(design), points, people);
  return static_cast<int>(madeSheets().size());
}

// Sheet n (from 0) of the last tpd_report_make, as UTF-8 SVG; valid until
// the next tpd_report_make.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tpd_report_sheet(int n) {
  const auto& sheets = madeSheets();
  return n >= 0 && static_cast<std::size_t>(n) < sheets.size() ? sheets[static_cast<std::size_t>(n)].c_str() : "";
}

// Hands the page the way to the sheets: Module.tpdSheets(design, points or
// null, {designation, organization, author, checker}) gives their texts.
EM_JS(void, tpd_report_attach, (), {
  Module["tpdSheets"] = (design, points, fields) => {
    const texts = [design, ...(points || [null, null, null]), fields.designation, fields.organization, fields.author,
      fields.checker].map((t) => {
      if (t === null || t === undefined) return 0;
      const size = lengthBytesUTF8(t) + 1;
      const at = _malloc(size);
      stringToUTF8(t, at, size);
      return at;
    });
    try {
      const count = Module["_tpd_report_make"](...texts);
      const sheets = [];
      for (let n = 0; n < count; ++n) sheets.push(UTF8ToString(Module["_tpd_report_sheet"](n)));
      return sheets;
    } finally {
      texts.forEach((at) => at && _free(at));
    }
  };
});

int main() { tpd_report_attach(); }
