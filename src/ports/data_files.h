// The files of initial data, as the load and save offers see them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tpd {

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // The whole file; nullopt when it cannot be opened or read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Replaces the file with the bytes, or leaves it as it was and returns
  // false: a failed save never destroys a good file.
  virtual bool write(const std::string& name, std::string_view bytes) = 0;
};

}  // namespace tpd
