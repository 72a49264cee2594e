/*
 * Finds the first pair of given names that lead to one file. Names that both exist are compared by
 * device and inode; when neither does, by the place where they would be created. The file system
 * is asked at the moment of the call.
 */
#include "platform/same_file.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace tpd {
namespace {

// A name that does not exist yet: its folder's real path and its last part.
std::string whereItWouldBe(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // For "/new.pdf" the slash is at 0 and substr would give an empty folder, so the root is named
  // outright.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char real[PATH_MAX];
  // If the folder cannot be resolved, its spelling as given is compared.
  return (::realpath(folder.c_str(), real) ? std::string(real) : folder) + "/" + name;
}

bool same(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  const bool hasA = ::stat(a.c_str(), &sa) == 0, hasB = ::stat(b.c_str(), &sb) == 0;
  if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // When just one name leads to a file, the two count as different.
  if (hasA != hasB) return false;
  return whereItWouldBe(a) == whereItWouldBe(b);
}

}  // namespace

// Pairs are tried in list order, 0-1, 0-2, 1-2 for three names, and the message gives the later
// path. Without the tests for empty paths, two names not given would clash with each other.
std::optional<std::string> sameFileClash(const std::vector<NamedFile>& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (!list[i].path.empty() && !list[j].path.empty() && same(list[i].path, list[j].path))
        return list[j].path + " is both " + std::string(list[i].role) + " and " + std::string(list[j].role);
  return std::nullopt;
}

}  // namespace tpd
