// The data files of the page: kept in the browser's IndexedDB (through
// web/page/files.js), the listing with the free space the browser reports.
// The storage itself only keeps bytes under names; the rules of names are
// the ones every edition keeps (dialogue/file_names.h), applied here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/data_files.h"
#include "ports/directory.h"

namespace tpd {

// The page's storage as it is: names, bytes under a name, the space left.
class PageStorage {
 public:
  virtual ~PageStorage() = default;
  virtual std::vector<std::string> names() = 0;
  virtual std::optional<std::string> read(const std::string& name) = 0;  // exactly this name
  virtual bool write(const std::string& name, std::string_view bytes) = 0;
  virtual double freeBytes() = 0;
};

// The browser's IndexedDB behind web/page/files.js.
class IndexedDbStorage : public PageStorage {
 public:
  std::vector<std::string> names() override;
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, std::string_view bytes) override;
  double freeBytes() override;
};

// The storage has no folders: a name is one folder entry's.
bool storable(const std::string& name);

class BrowserFiles : public Directory, public DataFiles {
 public:
  explicit BrowserFiles(PageStorage& storage) : storage_(storage) {}

  std::optional<DirectoryListing> list(std::string_view pattern) override;

  // A name not stored as typed is looked up without regard to case, when
  // exactly one stored name matches it so.
  std::optional<std::string> read(const std::string& name) override;

  // True once the browser has committed the new bytes; when the storage
  // refuses (quota, private mode) the old file stays as it was.
  bool write(const std::string& name, std::string_view bytes) override;

 private:
  PageStorage& storage_;
};

}  // namespace tpd
