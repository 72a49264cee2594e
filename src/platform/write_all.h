// The one way the program writes bytes to a file descriptor.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace tpd {

enum class WriteEnd {
  Written,     // every byte
  Failed,      // the descriptor refused them; errno says why
  TimedOut,    // the deadline passed (non-blocking descriptors only)
  Signalled,   // a terminating signal came while waiting (ditto)
};

// Writes every byte, again after an interrupted or a short write, so that a
// signal never leaves an escape sequence or a file half written. Without a
// deadline it goes on through signals and finishes. With one, the descriptor
// is expected to be non-blocking: the wait for room ends at the deadline or
// at a terminating signal, whichever comes first.
WriteEnd writeAll(int fd, std::string_view bytes,
                  std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

}  // namespace tpd
