/*
 * Carries keys and text over plain descriptors through two stream buffers. FdReader turns a
 * signal, the end of the file and a failed read alike into end of stream; StreamKeys then works
 * out which it was from the pending signal and the reader's error. FdWriter collects text and
 * keeps the first write error for good.
 */
#include "platform/stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dialogue/program_end.h"
#include "platform/picture.h"
#include "platform/signals.h"
#include "platform/write_all.h"

namespace tpd {

FdReader::int_type FdReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (waitFor(fd_, POLLIN) == Wait::Signalled) return traits_type::eof();
    ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      setg(buffer_, buffer_, buffer_ + n);
      return traits_type::to_int_type(*gptr());
    }
    // An interrupted read is tried again unless a signal is pending; then error_ stays 0 and
    // readKey reports the signal.
    if (n < 0 && errno == EINTR && pendingSignal() == 0) continue;
    if (n < 0 && errno != EINTR) error_ = errno;
    return traits_type::eof();
  }
}

bool FdWriter::drain() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  // Only the pointers move, so the bytes are still there for writeAll; after a failure this drops
  // the text.
  setp(buffer_, buffer_ + sizeof buffer_);
  if (error_ != 0 || size == 0) return error_ == 0;
  // EIO stands in for an errno of 0, which would read as success.
  if (writeAll(fd_, std::string_view(buffer_, size)) != WriteEnd::Written) error_ = errno ? errno : EIO;
  return error_ == 0;
}

FdWriter::int_type FdWriter::overflow(int_type ch) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int FdWriter::sync() { return drain() ? 0 : -1; }

std::string FdWriter::failure() const {
  return std::string("tpd: cannot write to standard output: ") + std::strerror(error_);
}

void FdWriter::throwIfFailed() const {
  if (error_ != 0) throw ProgramEnd(ProgramEnd::Reason::Failure, failure());
}

Key StreamKeys::readKey() {
  throwIfSignalled();
  try {
    return script_.readKey();
  } catch (const ProgramEnd& end) {
    // A signal during the wait arrives here as end of input.
    throwIfSignalled();
    // Input that cannot be read ends it too, but the line says why (standard
    // input a folder is no end of a file).
    if (end.reason() == ProgramEnd::Reason::InputEnded && reader_.error() != 0)
      throw ProgramEnd(ProgramEnd::Reason::InputEnded,
                       std::string("tpd: cannot read standard input: ") + std::strerror(reader_.error()));
    throw;
  }
}

void StreamPictures::show(const Raster& raster) {
  for (const std::string& line : renderRasterAsText(raster)) out_ << line << '\n';
}

}  // namespace tpd
