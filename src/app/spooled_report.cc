#include "app/spooled_report.h"

#include "ports/files.h"
#include "ports/print_spooler.h"

namespace tpd {

namespace {

// The file's path in the folder; a folder given with a slash at its end
// ($HOME=/home/u/) gets no second one.
std::string inFolder(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

SpooledReport::SpooledReport(PrintSpooler& spooler, Files& files, std::vector<std::string> folders,
                             std::function<bool(const std::string&)> ownOutput)
    : spooler_(spooler), files_(files), folders_(std::move(folders)), ownOutput_(std::move(ownOutput)) {}

void SpooledReport::text(std::string_view utf8) { text_ += utf8; }

void SpooledReport::lineEnd() { text_ += '\n'; }

PrintOutcome SpooledReport::close() {
  if (spooler_.print(text_)) return {};
  for (const std::string& folder : folders_) {
    if (std::optional<std::string> name = saveInto(folder))
      return {PrintOutcome::Kind::Saved, folder == "." ? *name : inFolder(folder, *name)};
  }
  return {PrintOutcome::Kind::Lost, {}};
}

// Saves the text in the folder under the first free name TPD-REPORT.TXT,
// TPD-REPORT-2.TXT, ...; an existing file is never touched, nor a name the
// run writes itself. The name, or
// nullopt when the folder does not take the file.
std::optional<std::string> SpooledReport::saveInto(const std::string& folder) const {
  for (int i = 1; i < 1000; ++i) {
    std::string name = i == 1 ? "TPD-REPORT.TXT" : "TPD-REPORT-" + std::to_string(i) + ".TXT";
    const std::string path = inFolder(folder, name);
    if (ownOutput_ && ownOutput_(path)) continue;
    switch (files_.createNew(path, text_)) {
      case Files::Created::Yes: return name;
      case Files::Created::Exists: continue;
      case Files::Created::Failed: return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace tpd
