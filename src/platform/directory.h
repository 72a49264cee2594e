// The current folder: wildcard listings with the free space, and the .DAT
// files read and written there.
#pragma once

#include "ports/data_files.h"
#include "ports/directory.h"

namespace tpd {

class LocalFolder : public Directory, public DataFiles {
 public:
  std::optional<DirectoryListing> list(std::string_view pattern) override;

  // A name that is not found as typed is looked up without regard to the
  // case of Latin and Cyrillic letters, when exactly one entry of its folder
  // matches it so. Anything but a
  // regular file (a folder, a FIFO, a device) is refused at once.
  std::optional<std::string> read(const std::string& name) override;

  // Writes a temporary file in the same folder, flushes it to disk and
  // renames it over the old one, so a failed save leaves the old file whole.
  // A symbolic link is written through to the file it points to.
  bool write(const std::string& name, std::string_view bytes) override;
};

}  // namespace tpd
