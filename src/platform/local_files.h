// The files of the policy on the local file system: atomic replacement,
// exclusive creation, scratch folders in $TMPDIR (or /tmp).
#pragma once

#include "ports/files.h"

namespace tpd {

class LocalFiles : public Files {
 public:
  bool replace(const std::string& path, std::string_view bytes, std::string* reason) override;
  std::optional<std::string> read(const std::string& path) override;
  Created createNew(const std::string& path, std::string_view bytes) override;
  void remove(const std::string& path) override;
  std::optional<std::string> makeScratchFolder(std::string* reason) override;
  void removeScratchFolder(const std::string& path) override;
};

}  // namespace tpd
