/*
 * Runs `lp` as a child process to print a report, and builds from the environment the list of
 * folders to fall back on.
 */
#include "platform/spooler.h"

#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/signals.h"

namespace tpd {

std::vector<std::string> defaultReportFolders() {
  // An empty variable counts as unset, so HOME="" adds no folder.
  auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  std::vector<std::string> folders{"."};
  if (const char* home = set("HOME")) folders.emplace_back(home);
  folders.push_back(temporaryFolder());
  return folders;
}

bool LpSpooler::print(const std::string& text) {
  const bool printed = runChild({"lp", {}, text}, timeout_).ok();
  throwIfSignalled();  // a signal during the wait ends the program as anywhere else
  return printed;
}

}  // namespace tpd
