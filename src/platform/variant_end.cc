#include "platform/variant_end.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <memory>

#include "datafile/design_file.h"
#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/signals.h"
#include "verify/circuit.h"
#include "verify/dialogue_check.h"

namespace tpd {
namespace {

// tpd-verify gives up by itself after a minute.
constexpr std::chrono::seconds kTimeout{120};
const std::string kFailed = "проверка моделированием не удалась: ";

// A folder of our own for the files of --verify.
struct TemporaryFolder {
  TemporaryFolder() {
    std::string pattern = temporaryFolder() + "/tpd-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TemporaryFolder() {
    if (path.empty()) return;
    ::unlink((path + "/design.json").c_str());
    ::unlink((path + "/dialogue.txt").c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

// The check runs in tpd-verify, so that this program never loads the
// simulator; it hands back what the dialogue shows.
DialogueCheck checkInChild(const std::string& designPath, const std::string& folder) {
  if (folder.empty()) return {{kFailed + "no temporary folder"}, std::nullopt};
  const std::string program = programBeside("tpd-verify"), out = folder + "/dialogue.txt";
  if (program.find('/') != std::string::npos && ::access(program.c_str(), X_OK) != 0)
    return {{kFailed + program + ": " + std::strerror(errno)}, std::nullopt};
  const int errors = memfd_create("tpd-verify-errors", MFD_CLOEXEC);
  // "--": a name that begins with a minus is a file name, not an option.
  const bool ok = runChild({program, {"--dialogue", out, "--", designPath}, {}, errors}, kTimeout);
  const std::string message = errors >= 0 ? firstLine(errors) : std::string();
  if (errors >= 0) ::close(errors);
  throwIfSignalled();  // a signal during the wait ends the program as anywhere else
  if (!ok) return {{kFailed + (message.empty() ? program + " did not finish" : message)}, std::nullopt};
  auto text = readWholeFile(out);
  ::unlink(out.c_str());
  std::optional<DialogueCheck> check = text ? decodeDialogueCheck(*text) : std::nullopt;
  if (!check) return {{kFailed + program + " gave no readable result"}, std::nullopt};
  return *check;
}

}  // namespace

std::function<void(const DesignState&, Console&)> variantEndHook(const std::string& designFile, bool verify,
                                                                PictureDisplay& pictures) {
  if (designFile.empty() && !verify) return {};
  auto folder = verify ? std::make_shared<TemporaryFolder>() : nullptr;
  const std::string own = folder && !folder->path.empty() ? folder->path + "/design.json" : "";
  std::string path = designFile.empty() ? own : designFile;
  return [&pictures, path, own, folder, verify](const DesignState& s, Console& console) {
    std::string reason = "no temporary folder";
    const std::string design = encodeDesign(s, designDate());
    bool written = !path.empty() && replaceFile(path, design, &reason);
    if (!written) console.printLine("не удалось записать " + (path.empty() ? std::string("design.json") : path) +
                                    ": " + reason);
    if (!verify) return;
    // A field the file cannot hold (not finite) is refused by tpd-verify;
    // the circuit says which one when it needs it, as the check would.
    if (DecodedDesign d = decodeDesign(design); !d.state) {
      CircuitOrError circuit = circuitFromDesign(s);
      console.printLine(circuit.circuit ? kFailed + d.error
                                        : "проверка моделированием невозможна: " + circuit.error);
      return;
    }
    // The check reads the design from a file; when the named one could not
    // be written, from one in the temporary folder.
    std::string checked = path;
    if (!written) checked = !own.empty() && own != path && replaceFile(own, design, &reason) ? own : "";
    if (checked.empty()) {
      console.printLine(kFailed + reason);
      return;
    }
    showDialogueCheck(checkInChild(checked, folder->path), console, pictures);
  };
}

}  // namespace tpd
