// The rules of data file names that every edition keeps alike, whatever
// holds the files (a folder of the file system, the browser's storage): how
// a name is found without regard to case, which names a wildcard lists, and
// which names a folder entry can take.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tpd {

// The name (UTF-8) with its Latin and Cyrillic letters in lower case; bytes
// that are no character stay as they are, so two such names fold alike only
// when their bytes are alike.
std::string foldCase(std::string_view name);

// A wildcard pattern ('*' any run, '?' one character) against a name,
// without regard to case; "*.*" matches every name, as it did on the PC.
bool matchesPattern(std::string_view pattern, std::string_view name);

// The one entry of `entries` that is `wanted` without regard to case;
// nothing when none is, or more than one.
std::optional<std::string> findFolded(const std::vector<std::string>& entries, std::string_view wanted);

// What one folder entry can be called: 1 to 255 bytes, no '/' and no NUL.
// (A name typed with a folder before it is judged by its last part where
// the files have folders; the browser's storage has none.)
bool fitsFolderEntry(std::string_view name);

}  // namespace tpd
