// Transcript: the dialogue as a stream of UTF-8 text, the form of the program
// without a terminal and of the dialogue tests. Text and echoed input as
// written, each line end "\n", each clearing of the screen "\f\n"; text placed
// further down is preceded by the line ends and blanks that bring it there.
#pragma once

#include <ostream>
#include <string>

#include "dialogue/console.h"

namespace tpd {

class Transcript : public Display {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}

  void cleared(const Screen&) override;
  void moved(int fromRow, int fromCol, int toRow, int toCol) override;
  void wrote(std::u32string_view text) override;
  void lineEnded() override;
  void erasedBack() override;
  void present(const Screen&) override;
  void suspend() override;

 private:
  std::ostream& out_;
  std::string buffer_;
};

}  // namespace tpd
