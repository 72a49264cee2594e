// The page's side of the document: the button calls tpd_document_make with
// the inscription's fields and reads each sheet with tpd_document_sheet.
// Both are plain exports that never wait for the page, so the page may call
// them while the dialogue is suspended awaiting a key or the simulator
// (Asyncify allows a call that does not itself suspend).
#include <emscripten.h>

#include <string>
#include <vector>

#include "web/web_document.h"

namespace {

std::vector<std::string>& madeSheets() {
  static std::vector<std::string> sheets;
  return sheets;
}

std::string field(const char* text) { return text ? text : ""; }

}  // namespace

// The number of sheets of the last variant's document; 0 before the first.
extern "C" EMSCRIPTEN_KEEPALIVE int tpd_document_make(const char* designation, const char* organization,
                                                      const char* author, const char* checker) {
  const tpd::DocumentPeople people{field(designation), field(organization), field(author), field(checker)};
  madeSheets() = tpd::pageDocument().sheets(people);
  return static_cast<int>(madeSheets().size());
}

// Sheet n (from 0) of the last tpd_document_make, as UTF-8 SVG; valid until
// the next tpd_document_make.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tpd_document_sheet(int n) {
  const auto& sheets = madeSheets();
  return n >= 0 && static_cast<std::size_t>(n) < sheets.size() ? sheets[static_cast<std::size_t>(n)].c_str() : "";
}

// Hands the page the way to the two exports (window.tpdDocument.attach).
EM_JS(void, tpd_document_attach, (), {
  window.tpdDocument.attach((fields) => {
    const texts = [fields.designation, fields.organization, fields.author, fields.checker].map((t) => {
      const size = lengthBytesUTF8(t || "") + 1;
      const at = _malloc(size);
      stringToUTF8(t || "", at, size);
      return at;
    });
    try {
      const count = Module["_tpd_document_make"](texts[0], texts[1], texts[2], texts[3]);
      const sheets = [];
      for (let n = 0; n < count; ++n) sheets.push(UTF8ToString(Module["_tpd_document_sheet"](n)));
      return sheets;
    } finally {
      texts.forEach((at) => _free(at));
    }
  });
});

EM_JS(void, tpd_document_ready, (), { window.tpdDocument.ready(); });

namespace tpd {

void attachPageDocument() { tpd_document_attach(); }

void keepPageVariant(const DesignState& state, const std::string& date) {
  pageDocument().keepDesign(state, date);
  tpd_document_ready();
}

}  // namespace tpd
