// Transcript: the dialogue as a stream of UTF-8 text, the form of the program
// without a terminal and of the dialogue tests. Text and echoed input as
// written, each line end "\n", each clearing of the screen "\f\n"; text placed
// further down is preceded by the line ends and blanks that bring it there.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "dialogue/console.h"

namespace tpd {

class Transcript : public Display {
 public:
  // Into a stream, flushed where the dialogue shows what it wrote.
  explicit Transcript(std::ostream& out);
  // Appended to a text: the page's, which links no stream library (its
  // locales alone would be a third of the page's program).
  explicit Transcript(std::string& out);

  void cleared(const Screen&) override;
  void moved(int fromRow, int fromCol, int toRow, int toCol) override;
  void wrote(std::u32string_view text) override;
  void lineEnded() override;
  void erasedBack() override;
  void present(const Screen&) override;
  void suspend() override;

 private:
  std::function<void(std::string_view)> write_;
  std::function<void()> flush_;
  std::string buffer_;
};

}  // namespace tpd
