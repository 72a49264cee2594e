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
#include "platform/atomic_file.h"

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
  FileRead first = readRegularFile(name);
  if (first.status == FileRead::Status::Read) return std::move(first.bytes);
  if (first.status == FileRead::Status::Failed) return std::nullopt;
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
  return readWholeFile(folder == "." ? found : folder + "/" + found);
}

bool LocalFolder::write(const std::string& name, std::string_view bytes) {
  if (splitPath(name).second.empty()) return false;
  return replaceFile(name, bytes);
}

}  // namespace tpd
