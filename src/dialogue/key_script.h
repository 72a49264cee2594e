// KeyScript: keys read from a byte stream, one UTF-8 character per key (a
// malformed part is one U+FFFD key), mapped by the KeyTable; a byte order
// mark at the very start is skipped. At end of the stream it throws
// ProgramEnd (input ended).
#pragma once

#include <istream>

#include "dialogue/console.h"
#include "dialogue/key_table.h"

namespace tpd {

class KeyScript : public KeySource {
 public:
  explicit KeyScript(std::istream& in) : in_(in) {}
  Key readKey() override;

 private:
  char32_t nextCharacter();
  std::istream& in_;
  KeyTable table_;
  bool started_ = false;
};

}  // namespace tpd
