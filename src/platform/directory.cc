#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "dialogue/utf8.h"

namespace tpd {
namespace {

// Folder and last component of a name as typed.
std::pair<std::string, std::string> splitPath(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

char32_t lowerCase(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А-Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ё and the other letters before А
  return c;
}

// A name (UTF-8) with its Latin and Cyrillic letters in lower case; bytes
// that are no character stay as they are, so two such names fold alike only
// when their bytes are alike.
std::string foldCase(std::string_view name) {
  std::string out;
  Utf8Decoder d;
  std::size_t start = 0;  // of the sequence under way
  for (std::size_t i = 0; i < name.size();) {
    switch (d.feed(static_cast<unsigned char>(name[i]))) {
      case Utf8Decoder::Step::More:
        ++i;
        continue;
      case Utf8Decoder::Step::Char:
        ++i;
        out += toUtf8(std::u32string(1, lowerCase(d.character())));
        break;
      case Utf8Decoder::Step::Bad:
        ++i;
        out.append(name.substr(start, i - start));
        break;
      case Utf8Decoder::Step::BadBefore:  // the byte is taken again
        out.append(name.substr(start, i - start));
        break;
    }
    start = i;
  }
  out.append(name.substr(start));
  return out;
}

// The file a name stands for: symbolic links followed to the end, each
// relative one from its own folder. The end need not exist yet (a save
// creates it); nullopt for a loop or a name that cannot be looked up.
std::optional<std::string> finalTarget(std::string path) {
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
      return errno == ENOENT ? std::optional(path) : std::nullopt;
    if (!S_ISLNK(st.st_mode)) return path;
    if (links == 40) return std::nullopt;  // as the kernel's own limit
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buf)) return std::nullopt;
    std::string link(buf, n);
    const std::string folder = splitPath(path).first;
    path = link[0] == '/' || folder == "." ? link : folder + "/" + link;
  }
}

enum class ReadResult { Read, Missing, Failed };

// A data file is a few hundred bytes; a larger file than this is refused
// rather than read in part.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// Anything but a regular file is refused before a byte is read: a FIFO or a
// terminal would block the dialogue. It is opened without blocking, so that
// opening a FIFO with no writer does not wait for one.
ReadResult readWhole(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  struct stat st;
  const int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return ReadResult::Failed;
  }
  out.clear();
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // (A file that grows while it is read is refused as well.)
    if (n < 0 || out.size() + n > kMaxFileBytes) {
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buf, n);
  }
  ::close(fd);
  return ReadResult::Read;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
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
  std::string text;
  ReadResult result = readWhole(name, text);
  if (result == ReadResult::Read) return text;
  if (result == ReadResult::Failed) return std::nullopt;
  auto [folder, base] = splitPath(name);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  const std::string wanted = foldCase(base);
  std::string found;
  int matches = 0;
  while (dirent* e = readdir(dir)) {
    if (foldCase(e->d_name) == wanted) {
      found = e->d_name;
      ++matches;
    }
  }
  closedir(dir);
  if (matches != 1) return std::nullopt;
  if (readWhole(folder == "." ? found : folder + "/" + found, text) != ReadResult::Read)
    return std::nullopt;
  return text;
}

bool LocalFolder::write(const std::string& name, std::string_view bytes) {
  if (splitPath(name).second.empty()) return false;
  // A link is written through: its final target is replaced, in the
  // target's folder, and the link stays a link.
  std::optional<std::string> target = finalTarget(name);
  if (!target) return false;
  const std::string folder = splitPath(*target).first;

  // A write-protected file stays as it is, as on a disk that honours it.
  // (The mode bits are tested, not access(): root may write anything.)
  mode_t mask = umask(0);
  umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat st;
  if (::stat(target->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return false;
    mode = st.st_mode & 0777;  // the file keeps its permissions
  }

  // A short temporary name of its own, not one made from the file's name:
  // that one would pass the limit of a name when the file's name is long.
  std::string temp = (folder == "." ? std::string() : folder + "/") + ".tpd-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), target->c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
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
