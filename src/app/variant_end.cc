#include "app/variant_end.h"

#include <chrono>
#include <optional>

#include "app/companion.h"
#include "app/scratch_folder.h"
#include "datafile/design_file.h"
#include "ports/files.h"
#include "verify/circuit.h"
#include "verify/dialogue_check.h"

namespace tpd {
namespace {

// tpd-verify gives up by itself after a minute.
constexpr std::chrono::seconds kTimeout{120};
const std::string kFailed = "проверка моделированием не удалась: ";

// The check runs in tpd-verify, so that this program never loads the
// simulator; it hands back what the dialogue shows.
DialogueCheck checkInChild(const std::string& designPath, const ScratchFolder& folder, VariantEndPorts& ports) {
  const std::string out = folder.file("dialogue.txt");
  // "--": a name that begins with a minus is a file name, not an option.
  const CompanionRun run{"tpd-verify", {"--dialogue", out, "--", designPath}, kTimeout};
  const CompanionOutcome outcome = runCompanion(ports.programs, run);
  if (!outcome.ok) return {{kFailed + outcome.failure}, std::nullopt};
  const std::optional<std::string> text = ports.files.read(out);
  std::optional<DialogueCheck> check = text ? decodeDialogueCheck(*text) : std::nullopt;
  if (!check) return {{kFailed + "tpd-verify не вернула результата"}, std::nullopt};
  return *check;
}

}  // namespace

std::function<bool(const DesignState&, Console&)> variantEndHook(const std::string& designFile, bool verify,
                                                                VariantEndPorts ports) {
  if (designFile.empty() && !verify) return {};
  return [ports, designFile, verify](const DesignState& s, Console& console) mutable {
    const std::string design = encodeDesign(s, designDate());
    std::string reason;
    const bool written = !designFile.empty() && ports.files.replace(designFile, design, &reason);
    const bool kept = designFile.empty() || written;
    if (!kept) console.printLine("не удалось записать " + designFile + ": " + reason);
    if (!verify) return kept;
    // A design the reader refuses (none that a finished variant makes) is
    // named by the circuit when it makes none, as the check would.
    if (DecodedDesign d = decodeDesign(design); !d.state) {
      CircuitOrError circuit = circuitFromDesign(s);
      console.printLine(circuit.circuit ? kFailed + d.error
                                        : "проверка моделированием невозможна: " + circuit.russianError);
      return kept;
    }
    ScratchFolder folder(ports.files);
    if (!folder) {
      console.printLine(kFailed + "нет временной папки: " + folder.reason());
      return kept;
    }
    // The check reads the design from a file; when the named one could not
    // be written, from one in the scratch folder.
    std::string checked = designFile;
    if (!written) {
      checked = folder.file("design.json");
      if (!ports.files.replace(checked, design, &reason)) {
        console.printLine(kFailed + folder.writeFailure(reason));
        return kept;
      }
    }
    // The check takes seconds: what the variant printed is shown first, and
    // a line says what is being waited for.
    console.printLine("Идет проверка моделированием…");
    console.showNow();
    showDialogueCheck(checkInChild(checked, folder, ports), console, ports.pictures);
    return kept;
  };
}

}  // namespace tpd
