// The folder the program works in, as the console's listing sees it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tpd {

struct DirectoryListing {
  std::vector<std::string> names;  // matching entries, sorted
  std::uint64_t freeBytes = 0;     // free space of the drive
};

class Directory {
 public:
  virtual ~Directory() = default;
  // Entries of the current folder matching a wildcard pattern ("*.*",
  // "*.DAT"), matched without regard to case; nullopt when it cannot be read.
  virtual std::optional<DirectoryListing> list(std::string_view pattern) = 0;
};

}  // namespace tpd
