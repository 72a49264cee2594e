// Whether two of a program's file names are one file: an output written over
// an input (or over another output) would destroy it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tpd {

struct NamedFile {
  std::string_view role;  // "the design file", "the PDF"
  std::string path;       // empty: not given, never a clash
};

// One line naming the first two that are the same file: the same device and
// inode where both exist (links followed), otherwise the same name in the
// same folder. Nothing when all differ.
std::optional<std::string> sameFileClash(const std::vector<NamedFile>& files);

}  // namespace tpd
