/*
 * Loops over write(2), dropping from the front of the view whatever each call took, and polls for
 * room only once the descriptor reports that it is full.
 */
#include "platform/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"

namespace tpd {

WriteEnd writeAll(int fd, std::string_view bytes,
                  std::optional<std::chrono::steady_clock::time_point> deadline) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!deadline) {
        // A blocking caller handed a non-blocking descriptor: wait for room.
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, -1);
        continue;
      }
      switch (waitFor(fd, POLLOUT, *deadline)) {
        case Wait::Ready: continue;
        case Wait::TimedOut: return WriteEnd::TimedOut;
        case Wait::Signalled: return WriteEnd::Signalled;
      }
    }
    // A write that takes nothing sets no errno, so EIO is stored for callers that read it after
    // Failed.
    if (n == 0) errno = EIO;
    return WriteEnd::Failed;
  }
  return WriteEnd::Written;
}

}  // namespace tpd
