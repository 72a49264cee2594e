#include "web/web_variant_end.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "datafile/design_file.h"
#include "dialogue/design_state.h"
#include "verify/dialogue_check.h"

EM_JS(void, tpd_tools_design, (const char* text), { window.tpdTools.setDesign(UTF8ToString(text)); });
EM_JS(int, tpd_tools_verify_wanted, (), { return window.tpdTools.verifyWanted() ? 1 : 0; });
// What the page's tpd-verify hands back for the design (its
// encodeDialogueCheck text, in memory of the program's, freed by the
// caller), or null when it could not be loaded or ended without one.
EM_ASYNC_JS(char*, tpd_tools_check, (const char* design), {
  const text = await window.tpdTools.check(UTF8ToString(design));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});
EM_JS(void, tpd_tools_checked, (double seconds, int impossible), { window.tpdTools.checked(seconds, impossible !== 0); });

namespace tpd {

std::function<bool(const DesignState&, Console&)> webVariantEnd(PictureDisplay& pictures) {
  return [&pictures](const DesignState& s, Console& console) {
    const std::string design = encodeDesign(s, designDate());
    tpd_tools_design(design.c_str());
    // The page hands the design file on and writes none itself.
    if (!tpd_tools_verify_wanted()) return true;
    // The check takes seconds: what the variant printed is shown first, and
    // a line says what is being waited for.
    console.printLine("Идет проверка моделированием…");
    console.showNow();
    // As in the terminal edition the check runs in tpd-verify, here the
    // page's module of that name, which this program never links.
    const double started = emscripten_get_now();
    char* answer = tpd_tools_check(design.c_str());
    const std::optional<DialogueCheck> check = answer ? decodeDialogueCheck(answer) : std::nullopt;
    std::free(answer);
    tpd_tools_checked((emscripten_get_now() - started) / 1000, check && checkImpossible(*check) ? 1 : 0);
    const DialogueCheck none{{"проверка моделированием не удалась: tpd-verify не вернула результата"}, std::nullopt};
    showDialogueCheck(check ? *check : none, console, pictures);
    return true;
  };
}

}  // namespace tpd
