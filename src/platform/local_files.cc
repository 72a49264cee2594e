/*
 * Puts file operations on POSIX calls. Replacing and reading go straight to shared helpers, while
 * exclusive creation and scratch folders are done here. Errors come back as values; removal
 * reports none. A scratch folder lives from makeScratchFolder until its path is given to
 * removeScratchFolder.
 */
#include "platform/local_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/write_all.h"

namespace tpd {

bool LocalFiles::replace(const std::string& path, std::string_view bytes, std::string* reason) {
  return replaceFile(path, bytes, reason);
}

std::optional<std::string> LocalFiles::read(const std::string& path) { return readWholeFile(path); }

Files::Created LocalFiles::createNew(const std::string& path, std::string_view bytes) {
  // O_EXCL makes the test for an existing name and the creation one step, so two programs cannot
  // both get Yes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? Created::Exists : Created::Failed;
  bool ok = writeAll(fd, bytes) == WriteEnd::Written;
  if (ok && ::fsync(fd) != 0) ok = false;
  // close may report a late write error, so it counts too.
  if (::close(fd) != 0) ok = false;
  // A partial file left behind would make the next attempt answer Exists.
  if (!ok) {
    ::unlink(path.c_str());
    return Created::Failed;
  }
  return Created::Yes;
}

void LocalFiles::remove(const std::string& path) { ::unlink(path.c_str()); }

std::optional<std::string> LocalFiles::makeScratchFolder(std::string* reason) {
  const std::string parent = temporaryFolder();
  std::string pattern = parent + "/tpd-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so pattern is then the result.
  if (mkdtemp(pattern.data())) return pattern;
  if (reason) *reason = parent + ": " + std::strerror(errno);
  return std::nullopt;
}

// A scratch folder holds only plain files of ours, one level deep.
void LocalFiles::removeScratchFolder(const std::string& path) {
  if (DIR* dir = ::opendir(path.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") ::unlink((path + "/" + name).c_str());
    }
    ::closedir(dir);
  }
  ::rmdir(path.c_str());
}

}  // namespace tpd
