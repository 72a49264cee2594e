// Files read where they lie: the bytes of a file the system maps into
// memory rather than copies, so that only the parts looked at are ever
// loaded (the font files, of which a document embeds a few glyphs).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tpd {

class MappedFile {
 public:
  virtual ~MappedFile() = default;
  // The whole file, as long as this object lives.
  virtual std::string_view bytes() const = 0;
};

class MappedFiles {
 public:
  virtual ~MappedFiles() = default;
  // The file at `path`; null when it cannot be read.
  virtual std::unique_ptr<MappedFile> map(const std::string& path) = 0;
};

}  // namespace tpd
