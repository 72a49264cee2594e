#include "platform/directory.h"

#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <strings.h>

namespace tpd {
namespace {

// Folder and last component of a name as typed.
std::pair<std::string, std::string> splitPath(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0;
}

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
  if (auto text = readWholeFile(name)) return text;
  if (errno != ENOENT) return std::nullopt;
  auto [folder, base] = splitPath(name);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::string found;
  int matches = 0;
  while (dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, base.c_str()) == 0) {
      found = e->d_name;
      ++matches;
    }
  }
  closedir(dir);
  if (matches != 1) return std::nullopt;
  return readWholeFile(folder == "." ? found : folder + "/" + found);
}

bool LocalFolder::write(const std::string& name, std::string_view bytes) {
  auto [folder, base] = splitPath(name);
  if (base.empty()) return false;
  // A write-protected file stays as it is, as on a disk that honours it.
  // (The mode bits are tested, not access(): root may write anything.)
  struct stat st;
  if (::stat(name.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0))
    return false;

  return replaceFile(name, bytes);
}

}  // namespace tpd
