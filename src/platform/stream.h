// The program without a terminal: keys from standard input, the dialogue
// as a transcript on standard output, schematics as 80x25 text.
#pragma once

#include <iostream>

#include "diagrams/circuit_diagram.h"
#include "dialogue/key_script.h"
#include "dialogue/transcript.h"

namespace tpd {

class StreamKeys : public KeySource {
 public:
  explicit StreamKeys(std::istream& in) : script_(in) {}
  // A signal that interrupts the read ends the program as interrupted, not
  // as end of input.
  Key readKey() override;

 private:
  KeyScript script_;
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
