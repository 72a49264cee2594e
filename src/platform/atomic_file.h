// Whole-file reading and replacing on the local file system. A replaced file
// is either the old one or the new one, never a mixture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tpd {

// The file, or nullopt with the reason (the system's error text). Only
// regular files up to `limit` bytes are read whole; a longer one is cut.
std::optional<std::string> readWholeFile(const std::string& path, std::string* reason = nullptr,
                                         std::size_t limit = 1u << 20);

// Writes a temporary file in the same folder, flushes it to disk and renames
// it over `path`. On failure the old file stays as it was, the temporary one
// is removed, and `reason` says why.
bool replaceFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

}  // namespace tpd
