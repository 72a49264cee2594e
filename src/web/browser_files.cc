/*
 * Puts the shared name rules in front of a storage that knows only exact names and bytes: listings
 * are filtered and sorted, and a name failing storable never reaches the storage's read or write.
 */
#include "web/browser_files.h"

#include <algorithm>
#include <cstdint>

#include "dialogue/file_names.h"

namespace tpd {

// A line feed is refused because IndexedDbStorage::names splits its joined list at line feeds and
// would see two names.
bool storable(const std::string& name) { return fitsFolderEntry(name) && name.find('\n') == std::string::npos; }

std::optional<DirectoryListing> BrowserFiles::list(std::string_view pattern) {
  DirectoryListing listing;
  for (const std::string& name : storage_.names())
    if (matchesPattern(pattern, name)) listing.names.push_back(name);
  std::sort(listing.names.begin(), listing.names.end());
  const double free = storage_.freeBytes();
  // Converting a negative or NaN double to an unsigned type is undefined, so both become 0.
  listing.freeBytes = free > 0 ? static_cast<std::uint64_t>(free) : 0;
  return listing;
}

std::optional<std::string> BrowserFiles::read(const std::string& name) {
  if (!storable(name)) return std::nullopt;
  if (auto bytes = storage_.read(name)) return bytes;
  const std::optional<std::string> found = findFolded(storage_.names(), name);
  if (!found) return std::nullopt;
  return storage_.read(*found);
}

bool BrowserFiles::write(const std::string& name, std::string_view bytes) {
  if (!storable(name)) return false;
  return storage_.write(name, bytes);
}

}  // namespace tpd
