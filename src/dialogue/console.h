// Console: the text-screen dialogue every stage uses. Output goes to the
// Screen model and, as events, to a Display; keys come from a KeySource.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/screen.h"
#include "dialogue/utf8.h"

namespace tpd {

class Directory;

struct Key {
  enum class Kind { Char, Enter, Backspace, Function };
  Kind kind = Kind::Function;
  char32_t ch = 0;  // the character of a Char key

  // A value that is no Unicode scalar (a surrogate, or beyond U+10FFFF) is
  // kept as U+FFFD, so that every typed line converts to UTF-8 and back
  // character for character.
  static Key character(char32_t c) {
    const bool scalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    return {Kind::Char, scalar ? c : U'\uFFFD'};
  }
  bool isChar(char32_t c) const { return kind == Kind::Char && ch == c; }
};

// Where keys come from. readKey blocks until a key; at end of input or on a
// terminating signal it throws ProgramEnd.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key readKey() = 0;
};

// What the console tells the outside about its output. A terminal renders the
// Screen in present(); a transcript writes the events as text.
class Display {
 public:
  virtual ~Display() = default;
  virtual void cleared(const Screen&) {}
  virtual void moved(int /*fromRow*/, int /*fromCol*/, int /*toRow*/, int /*toCol*/) {}
  virtual void wrote(std::u32string_view /*text*/) {}
  virtual void lineEnded() {}
  virtual void erasedBack() {}
  // Called before the console waits for a key.
  virtual void present(const Screen&) {}
  // Around an external program: give the terminal back, then take it again.
  virtual void suspend() {}
  virtual void resume(const Screen&) {}
};

class Console {
 public:
  Console(KeySource& keys, Display& display, Directory* directory = nullptr);

  const Screen& screen() const { return screen_; }

  void clearScreen();
  void setWidth(int columns);
  void locate(int row, int col = 0);  // col 0: the column does not change
  void printText(std::string_view text);
  void printLine(std::string_view text = {});
  void printNumber(float value, bool lineEnd);
  void printLabelled(std::string_view text, float value);
  // A label, its value and its unit, the line left open.
  void printValue(std::string_view label, float value, std::string_view unit);
  float inputNumber();
  std::string inputText(std::string_view prompt, bool mark);
  Key waitKey();
  bool listFiles(std::string_view pattern);  // false when the folder cannot be read
  void setColors(int fg, int bg);
  void setMonochrome(bool mono);

  // The stage notation: a prompt (number typed after the text) and a prompt
  // given as a line (number typed at the start of the next line).
  float prompt(std::string_view text) { printText(text); return inputNumber(); }
  float promptLine(std::string_view text) { printLine(text); return inputNumber(); }
  // A Y/N key question: waits until Y, y, N or n; true for yes.
  bool askYesNo();

  // Draws the screen as it is now, before a long wait that reads no key.
  void showNow() { display_.present(screen_); }

  // Around an external program (the tools' shell starts it).
  void suspendForProgram();
  void resumeAfterProgram();

  static constexpr std::size_t kMaxLine = 255;

 private:
  void writeItem(std::u32string_view item);
  void writeRaw(std::u32string_view text);
  void endLine();
  std::u32string readLine();

  KeySource& keys_;
  Display& display_;
  Directory* directory_;
  Screen screen_;
  std::u32string decoded_;  // the text being printed, its storage reused
};

}  // namespace tpd
