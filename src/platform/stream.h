// The program without a terminal: keys from standard input, the dialogue
// as a transcript on standard output, schematics as 80x25 text.
#pragma once

#include <iostream>
#include <streambuf>
#include <string>

#include "dialogue/key_script.h"
#include "dialogue/transcript.h"
#include "ports/picture_display.h"

namespace tpd {

// Standard input read with read(2) into a buffer of our own: a terminating
// signal ends the wait for input whenever it comes (stdio would not tell),
// and the buffer shows whether the next key is already there.
class FdReader : public std::streambuf {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  bool hasBuffered() const { return gptr() < egptr(); }
  int error() const { return error_; }  // errno of a read that failed, else 0

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int error_ = 0;
  char buffer_[4096];
};

// Standard output through writeAll, buffered. A write that fails is kept
// (errno) and the rest goes nowhere; throwIfFailed tells.
class FdWriter : public std::streambuf {
 public:
  explicit FdWriter(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  bool failed() const { return error_ != 0; }
  std::string failure() const;  // the one line that says why
  void throwIfFailed() const;   // ProgramEnd (failure) once a write has failed

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool drain();
  int fd_;
  int error_ = 0;
  char buffer_[8192];
};

// A key source that tells whether the next key is already there.
class BufferedKeys : public KeySource {
 public:
  virtual bool keyWaiting() const = 0;
};

class StreamKeys : public BufferedKeys {
 public:
  explicit StreamKeys(int fd) : reader_(fd), in_(&reader_), script_(in_) {}
  // A signal that interrupts the read ends the program as interrupted, not
  // as end of input.
  Key readKey() override;
  bool keyWaiting() const override { return reader_.hasBuffered(); }

 private:
  FdReader reader_;
  std::istream in_;
  KeyScript script_;
};

// The transcript, sent out only when the program is about to wait for a key
// that has not arrived yet: a script piped in costs a handful of writes, a
// person at a pipe still sees every question before answering it. Output
// that cannot be written ends the program (ProgramEnd, failure).
class StreamTranscript : public Transcript {
 public:
  StreamTranscript(std::ostream& out, const FdWriter& writer, const BufferedKeys& keys)
      : Transcript(out), out_(out), writer_(writer), keys_(keys) {}
  void present(const Screen&) override {
    if (!keys_.keyWaiting()) out_.flush();
    writer_.throwIfFailed();
  }

 private:
  std::ostream& out_;
  const FdWriter& writer_;
  const BufferedKeys& keys_;
};

class StreamPictures : public PictureDisplay {
 public:
  explicit StreamPictures(std::ostream& out) : out_(out) {}
  void show(const Raster& raster) override;
  void hide() override {}

 private:
  std::ostream& out_;
};

}  // namespace tpd
