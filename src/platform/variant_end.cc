#include "platform/variant_end.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "datafile/design_file.h"
#include "platform/atomic_file.h"
#include "platform/ngspice_simulator.h"
#include "verify/dialogue_check.h"

namespace tpd {
namespace {

// A folder of our own for the design file of --verify alone.
struct TemporaryFolder {
  TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tpd-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TemporaryFolder() {
    if (path.empty()) return;
    ::unlink((path + "/design.json").c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

}  // namespace

std::function<void(const DesignState&, Console&)> variantEndHook(const std::string& designFile, bool verify,
                                                                PictureDisplay& pictures) {
  if (designFile.empty() && !verify) return {};
  auto folder = designFile.empty() ? std::make_shared<TemporaryFolder>() : nullptr;
  std::string path = folder ? (folder->path.empty() ? "" : folder->path + "/design.json") : designFile;
  return [&pictures, path, folder, verify](const DesignState& s, Console& console) {
    std::string reason = "no temporary folder";
    bool written = !path.empty() && replaceFile(path, encodeDesign(s), &reason);
    if (!written) console.printLine("не удалось записать " + (path.empty() ? std::string("design.json") : path) +
                                    ": " + reason);
    if (!verify) return;
    // The check reads the design back as tpd-verify would; the file holds
    // every field exactly, so the state itself serves when it could not be
    // written.
    DesignState checked = s;
    if (written)
      if (auto text = readWholeFile(path))
        if (DecodedDesign d = decodeDesign(*text); d.state) checked = *d.state;
    NgspiceSimulator simulator;
    showSimulationCheck(checked, console, pictures, simulator);
  };
}

}  // namespace tpd
