// Read-only files mapped into memory with mmap (ports/mapped_files.h).
#pragma once

#include "ports/mapped_files.h"

namespace tpd {

class SystemMappedFiles : public MappedFiles {
 public:
  std::unique_ptr<MappedFile> map(const std::string& path) override;
};

}  // namespace tpd
