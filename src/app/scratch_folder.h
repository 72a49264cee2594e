// A scratch folder for the files handed to a companion program, removed with
// them when it goes out of scope (also when a signal ends the program
// through ProgramEnd).
#pragma once

#include <optional>
#include <string>

#include "ports/files.h"

namespace tpd {

class ScratchFolder {
 public:
  explicit ScratchFolder(Files& files) : files_(files), path_(files.makeScratchFolder(&reason_)) {}
  ~ScratchFolder() {
    if (path_) files_.removeScratchFolder(*path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  explicit operator bool() const { return path_.has_value(); }
  std::string file(const std::string& name) const { return *path_ + "/" + name; }
  // What a failed write in it says: the folder it was made in (the
  // temporary one) and the system's reason; the scratch folder itself is gone
  // by the time the line is read.
  std::string writeFailure(const std::string& reason) const {
    return path_->substr(0, path_->rfind('/')) + ": " + reason;
  }
  // Why there is none.
  const std::string& reason() const { return reason_; }

 private:
  Files& files_;
  std::string reason_;
  std::optional<std::string> path_;
};

}  // namespace tpd
