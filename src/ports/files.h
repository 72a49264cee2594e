// The files the program's policy handles by path: the design file of
// --design, the scratch files handed to a companion program, a report kept
// when the printer does not take it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tpd {

class Files {
 public:
  enum class Created { Yes, Exists, Failed };

  virtual ~Files() = default;
  // Replaces the file as a whole, or leaves it as it was and says why.
  virtual bool replace(const std::string& path, std::string_view bytes, std::string* reason) = 0;
  // The whole file; nullopt when it cannot be read.
  virtual std::optional<std::string> read(const std::string& path) = 0;
  // Writes a new file, flushed to disk; an existing file of that name is
  // never touched (Exists), a file that could not be written whole is
  // removed (Failed).
  virtual Created createNew(const std::string& path, std::string_view bytes) = 0;
  virtual void remove(const std::string& path) = 0;
  // A new folder only this program uses, in the temporary folder; nullopt
  // with the reason when none can be made.
  virtual std::optional<std::string> makeScratchFolder(std::string* reason) = 0;
  // Removes a scratch folder with the files in it.
  virtual void removeScratchFolder(const std::string& path) = 0;
};

}  // namespace tpd
