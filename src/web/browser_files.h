// The data files of the page: kept in the browser's IndexedDB (through
// web/page/files.js), the listing with the free space the browser reports.
#pragma once

#include <string>

#include "ports/data_files.h"
#include "ports/directory.h"

namespace tpd {

// The storage has no folders: a name is one folder entry's, by the rules
// every edition keeps (dialogue/file_names.h).
bool storable(const std::string& name);

class BrowserFiles : public Directory, public DataFiles {
 public:
  std::optional<DirectoryListing> list(std::string_view pattern) override;

  // A name not stored as typed is looked up without regard to case, when
  // exactly one stored name matches it so.
  std::optional<std::string> read(const std::string& name) override;

  // True once the browser has committed the new bytes; when the storage
  // refuses (quota, private mode) the old file stays as it was.
  bool write(const std::string& name, std::string_view bytes) override;
};

}  // namespace tpd
