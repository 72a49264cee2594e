#include "platform/stream.h"

#include <unistd.h>

#include <cerrno>

#include "dialogue/program_end.h"
#include "platform/picture.h"
#include "platform/signals.h"

namespace tpd {

FdReader::int_type FdReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      setg(buffer_, buffer_, buffer_ + n);
      return traits_type::to_int_type(*gptr());
    }
    if (n < 0 && errno == EINTR && pendingSignal() == 0) continue;
    return traits_type::eof();
  }
}

Key StreamKeys::readKey() {
  throwIfSignalled();
  try {
    return script_.readKey();
  } catch (const ProgramEnd&) {
    throwIfSignalled();
    throw;
  }
}

void StreamPictures::show(const Raster& raster) {
  for (const std::string& line : renderRasterAsText(raster)) out_ << line << '\n';
}

}  // namespace tpd
