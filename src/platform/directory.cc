/*
 * Serves listings, reads and writes by path, relative names starting from the process's current
 * directory, and keeps no state between calls. A read tries the name as typed before it scans the
 * folder; a write checks the last component and leaves the rest to replaceFile. Failures come back
 * as nullopt or false, without the reason.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "dialogue/file_names.h"
#include "platform/atomic_file.h"

namespace tpd {
namespace {

// Folder and last component of a name as typed.
std::pair<std::string, std::string> splitPath(const std::string& name) {
  // "A.DAT" gives "." and "A.DAT"; "/A.DAT" keeps "/" as its folder, where the plain cut would
  // give an empty one.
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

}  // namespace

std::optional<DirectoryListing> LocalFolder::list(std::string_view pattern) {
  DIR* dir = opendir(".");
  if (!dir) return std::nullopt;
  DirectoryListing listing;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (matchesPattern(pattern, name)) listing.names.push_back(name);
  }
  closedir(dir);
  std::sort(listing.names.begin(), listing.names.end());
  struct statvfs vfs;
  if (statvfs(".", &vfs) == 0)
    listing.freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return listing;
}

std::optional<std::string> LocalFolder::read(const std::string& name) {
  FileRead first = readRegularFile(name);
  if (first.status == FileRead::Status::Read) return std::move(first.bytes);
  // Only a missing name goes on to the lookup: a file that is there but refused must not be
  // replaced by a namesake in another case.
  if (first.status == FileRead::Status::Failed) return std::nullopt;
  auto [folder, base] = splitPath(name);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> entries;
  while (dirent* e = readdir(dir)) entries.emplace_back(e->d_name);
  closedir(dir);
  const std::optional<std::string> found = findFolded(entries, base);
  if (!found) return std::nullopt;
  return readWholeFile(folder == "." ? *found : folder + "/" + *found);
}

bool LocalFolder::write(const std::string& name, std::string_view bytes) {
  if (!fitsFolderEntry(splitPath(name).second)) return false;
  return replaceFile(name, bytes);
}

}  // namespace tpd
