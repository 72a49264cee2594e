// Whole-file reading and replacing on the local file system: the one way the
// program reads a data or design file and the one way it replaces one. A
// replaced file is either the old one or the new one, never a mixture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tpd {

// A data file is a few hundred bytes and a design file a few kilobytes; a
// larger file than this is refused rather than read in part.
constexpr std::size_t kMaxFileBytes = 1u << 20;

struct FileRead {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Failed;
  std::string bytes;   // when Read
  std::string reason;  // the system's error text otherwise
};

// Anything but a regular file is refused before a byte is read (a FIFO or a
// terminal would block), and so is a file larger than kMaxFileBytes.
FileRead readRegularFile(const std::string& path);

// The file, or nullopt with the reason.
std::optional<std::string> readWholeFile(const std::string& path, std::string* reason = nullptr);

// Where temporary files go: $TMPDIR when it is set and not empty, else /tmp.
std::string temporaryFolder();

// Writes a temporary file beside the file, flushes it to disk and renames it
// over the file. A symbolic link is written through: its final target is
// replaced, in the target's folder, and the link stays a link. An existing
// file keeps its permissions; one without write bits is refused (the mode
// bits are tested, not access(): root may write anything). On failure the
// old file stays as it was, the temporary one is removed, and `reason` says
// why.
bool replaceFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

}  // namespace tpd
