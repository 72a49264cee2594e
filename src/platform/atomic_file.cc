#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/removed_on_signal.h"
#include "platform/write_all.h"

namespace tpd {
namespace {

bool fail(std::string* reason, int error) {
  if (reason) *reason = std::strerror(error);
  return false;
}

// A device, a FIFO or a pipe has no folder to write beside it and nothing
// to rename over.
constexpr const char* kNotRegular = "not a regular file";  // "Invalid argument" names no cause

bool notRegular(std::string* reason) {
  if (reason) *reason = kNotRegular;
  return false;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name stands for: symbolic links followed to the end, each
// relative one from its own folder. The end need not exist yet (a save
// creates it); nullopt (errno set) for a loop or a name that cannot be
// looked up.
std::optional<std::string> finalTarget(std::string path) {
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return path;
    if (links == 40) {  // as the kernel's own limit
      errno = ELOOP;
      return std::nullopt;
    }
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buf)) {
      if (n >= 0) errno = ENAMETOOLONG;
      return std::nullopt;
    }
    std::string link(buf, n);
    const std::string folder = folderOf(path);
    path = link[0] == '/' || path.find('/') == std::string::npos ? link : folder + "/" + link;
  }
}

}  // namespace

std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

FileRead readRegularFile(const std::string& path) {
  FileRead r;
  // Opened without blocking, so that opening a FIFO with no writer does not
  // wait for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    r.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    r.reason = std::strerror(errno);
    return r;
  }
  auto failed = [&](const char* reason) {
    r.reason = reason;  // copied before anything else can touch errno's text
    ::close(fd);
    r.status = FileRead::Status::Failed;
    r.bytes.clear();
    return r;
  };
  struct stat st;
  if (fstat(fd, &st) != 0) return failed(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return failed(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return failed(kNotRegular);  // as a write says it
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return failed(std::strerror(EFBIG));
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return failed(std::strerror(errno));
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(std::strerror(errno));
    if (n == 0) break;
    // (A file that grows while it is read is refused as well.)
    if (r.bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) return failed(std::strerror(EFBIG));
    r.bytes.append(buf, n);
  }
  ::close(fd);
  r.status = FileRead::Status::Read;
  return r;
}

std::optional<std::string> readWholeFile(const std::string& path, std::string* reason) {
  FileRead r = readRegularFile(path);
  if (r.status == FileRead::Status::Read) return std::move(r.bytes);
  if (reason) *reason = r.reason;
  return std::nullopt;
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string* reason) {
  if (path.empty() || path.back() == '/') return fail(reason, EISDIR);
  // The name itself is asked first: the link of a pipe (/dev/stdout) names
  // no file to follow.
  struct stat named;
  if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode))
    return notRegular(reason);
  std::optional<std::string> target = finalTarget(path);
  if (!target) return fail(reason, errno);
  const std::string folder = folderOf(*target);

  mode_t mask = umask(0);
  umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat st;
  if (::stat(target->c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(reason, EISDIR);
    if (!S_ISREG(st.st_mode)) return notRegular(reason);
    // A write-protected file stays as it is, as on a disk that honours it.
    if ((st.st_mode & 0222) == 0) return fail(reason, EACCES);
    mode = st.st_mode & 0777;
  }

  // A short temporary name of its own, not one made from the file's name:
  // that one would pass the limit of a name when the file's name is long.
  std::string temp = (target->find('/') == std::string::npos ? std::string() : folder + "/") + ".tpd-XXXXXX";
  // Made and registered with the ending signals held, so that a companion
  // program ended at any moment leaves none.
  std::optional<EndingSignalsHeld> held(std::in_place);
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(reason, errno);
  const RemovedOnSignal ownTemporary(temp);
  held.reset();
  bool ok = fchmod(fd, mode) == 0 && writeAll(fd, bytes) == WriteEnd::Written && fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), target->c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(reason, error);
  }
  // Make the rename itself durable.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace tpd
