// KeyScript: keys read from a byte stream, one UTF-8 character per key;
// "\n", "\r" and "\r\n" are each one Enter, 0x08 and 0x7F are Backspace.
// At end of the stream it throws ProgramEnd (input ended).
#pragma once

#include <istream>

#include "dialogue/console.h"

namespace tpd {

class KeyScript : public KeySource {
 public:
  explicit KeyScript(std::istream& in) : in_(in) {}
  Key readKey() override;

 private:
  int nextByte();
  std::istream& in_;
  bool afterCr_ = false;
};

}  // namespace tpd
