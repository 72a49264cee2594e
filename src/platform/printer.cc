#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/signals.h"
#include "platform/write_all.h"

namespace tpd {

std::vector<std::string> defaultReportFolders() {
  auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  std::vector<std::string> folders{"."};
  if (const char* home = set("HOME")) folders.emplace_back(home);
  folders.push_back(temporaryFolder());
  return folders;
}

SpoolPrinter::SpoolPrinter(std::chrono::milliseconds timeout, std::vector<std::string> folders)
    : timeout_(timeout), folders_(std::move(folders)) {}

void SpoolPrinter::text(std::string_view utf8) { text_ += utf8; }

void SpoolPrinter::lineEnd() { text_ += '\n'; }

PrintOutcome SpoolPrinter::close() {
  const bool printed = spool();
  throwIfSignalled();  // a signal during the wait ends the program as anywhere else
  if (printed) return {};
  for (const std::string& folder : folders_) {
    if (std::optional<std::string> name = saveInto(folder))
      return {PrintOutcome::Kind::Saved, folder == "." ? *name : folder + "/" + *name};
  }
  return {PrintOutcome::Kind::Lost, {}};
}

// Hands the text to `lp` (found on PATH) on its standard input.
bool SpoolPrinter::spool() const { return runChild({"lp", {}, text_}, timeout_); }

// Saves the text in the folder under the first free name TPD-REPORT.TXT,
// TPD-REPORT-2.TXT, ...; an existing file is never touched. The name, or
// nullopt when the folder does not take the file.
std::optional<std::string> SpoolPrinter::saveInto(const std::string& folder) const {
  for (int i = 1; i < 1000; ++i) {
    std::string name = i == 1 ? "TPD-REPORT.TXT" : "TPD-REPORT-" + std::to_string(i) + ".TXT";
    std::string path = folder + "/" + name;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    bool ok = writeAll(fd, text_) == WriteEnd::Written;
    if (ok && fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
      unlink(path.c_str());
      return std::nullopt;
    }
    return name;
  }
  return std::nullopt;
}

}  // namespace tpd
