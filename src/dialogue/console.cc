#include "dialogue/console.h"

#include <algorithm>
#include <string>

#include "dialogue/number_format.h"
#include "dialogue/utf8.h"
#include "ports/directory.h"

namespace tpd {

Console::Console(KeySource& keys, Display& display, Directory* directory)
    : keys_(keys), display_(display), directory_(directory) {
  screen_.clear();
}

void Console::clearScreen() {
  screen_.clear();
  display_.cleared(screen_);
}

void Console::setWidth(int columns) {
  if (screen_.setWidth(columns)) display_.cleared(screen_);
}

void Console::locate(int row, int col) {
  int fromRow = screen_.row(), fromCol = screen_.col();
  // Column 0 keeps the present column but holds it to the width: on an 80-column screen a column
  // of 81 would become 80.
  screen_.locate(row, col == 0 ? std::min(fromCol, screen_.width()) : col);
  display_.moved(fromRow, fromCol, screen_.row(), screen_.col());
}

void Console::writeRaw(std::u32string_view text) {
  if (text.empty()) return;
  screen_.write(text);
  display_.wrote(text);
}

// An item that does not fit on the rest of a started row begins a new one.
void Console::writeItem(std::u32string_view item) {
  // At column 1 no row is ended, so an item longer than a whole row simply runs on. With 76 of 80
  // columns used, an item of 4 still fits and one of 5 moves down.
  if (screen_.col() != 1 && static_cast<int>(item.size()) > screen_.columnsLeft()) endLine();
  writeRaw(item);
}

void Console::endLine() {
  screen_.lineEnd();
  display_.lineEnded();
}

void Console::printText(std::string_view text) {
  if (text.empty()) return;
  toU32(text, decoded_);
  writeItem(decoded_);
}

void Console::printLine(std::string_view text) {
  printText(text);
  endLine();
}

void Console::printNumber(float value, bool lineEnd) {
  toU32(formatNumber(value), decoded_);
  writeItem(decoded_);
  if (lineEnd) endLine();
}

void Console::printLabelled(std::string_view text, float value) {
  printText(text);
  printNumber(value, true);
}

void Console::printValue(std::string_view label, float value, std::string_view unit) {
  printText(label);
  printNumber(value, false);
  printText(unit);
}

std::u32string Console::readLine() {
  std::u32string line;
  for (;;) {
    display_.present(screen_);
    Key k = keys_.readKey();
    switch (k.kind) {
      case Key::Kind::Enter:
        return line;
      case Key::Kind::Backspace:
        if (!line.empty()) {
          // Line, screen and display drop the character together. On an empty line nothing
          // happens, so the prompt cannot be erased.
          line.pop_back();
          screen_.eraseBack();
          display_.erasedBack();
        }
        break;
      case Key::Kind::Char:
        // A typed line holds at most kMaxLine characters; further keys are
        // ignored until Enter.
        if (k.ch >= 0x20 && line.size() < kMaxLine) {
          line += k.ch;
          // The echo bypasses writeItem, so typing adds no line-end event.
          writeRaw(std::u32string_view(&k.ch, 1));
        }
        break;
      case Key::Kind::Function:
        break;
    }
  }
}

float Console::inputNumber() {
  for (;;) {
    writeRaw(U"? ");
    std::string line = toUtf8(readLine());
    endLine();
    float value = 0;
    // An overflow prints two lines, its own message and then the common request. The caller's
    // prompt text is not repeated, only the mark.
    switch (parseNumber(line, value)) {
      case ParseResult::Ok:
        return value;
      case ParseResult::Overflow:
        printLine("Overflow");
        [[fallthrough]];
      case ParseResult::Bad:
        printLine("Redo from start");
        break;
    }
  }
}

std::string Console::inputText(std::string_view prompt, bool mark) {
  printText(prompt);
  for (;;) {
    if (mark) writeRaw(U"? ");
    std::u32string line = readLine();
    endLine();
    // A comma separates items: an answer holding one is refused.
    if (line.find(U',') != std::u32string::npos) {
      printLine("Redo from start");
      continue;
    }
    std::size_t b = line.find_first_not_of(U' ');
    if (b == std::u32string::npos) return {};
    std::size_t e = line.find_last_not_of(U' ');
    // For "  MOTOR1  " b is 2 and e is 7, which gives 6 characters.
    return toUtf8(line.substr(b, e - b + 1));
  }
}

Key Console::waitKey() {
  display_.present(screen_);
  return keys_.readKey();
}

bool Console::askYesNo() {
  for (;;) {
    Key k = waitKey();
    if (k.isChar(U'Y') || k.isChar(U'y')) return true;
    if (k.isChar(U'N') || k.isChar(U'n')) return false;
  }
}

bool Console::listFiles(std::string_view pattern) {
  if (!directory_) return false;
  auto listing = directory_->list(pattern);
  if (!listing) return false;
  // Names in columns of 16, as many to a row as fit; then the free space.
  constexpr std::size_t kColumn = 16;
  for (const std::string& name : listing->names) {
    std::u32string item = toU32(name);
    // The folder's names may hold control characters; shown as they are they
    // would move the cursor or send the terminal a sequence.
    for (char32_t& ch : item)
      if (isControlChar(ch)) ch = U'?';
    // A name of a column or more gets blanks to its next column too (as far
    // as the row goes), so that it does not run into the next name.
    const std::size_t length = item.size();
    if (length < kColumn) item.append(kColumn - length, U' ');
    writeItem(item);
    if (length >= kColumn) {
      const std::size_t blanks = kColumn - length % kColumn;
      writeRaw(std::u32string(std::min(blanks, static_cast<std::size_t>(screen_.columnsLeft())), U' '));
    }
  }
  if (screen_.col() != 1) endLine();
  printLine(std::to_string(listing->freeBytes) + " Bytes free");
  return true;
}

void Console::setColors(int fg, int bg) { screen_.setColors(fg, bg); }

void Console::setMonochrome(bool mono) { screen_.setMonochrome(mono); }

void Console::suspendForProgram() {
  // Pending output is presented while the display still has the terminal.
  display_.present(screen_);
  display_.suspend();
}

void Console::resumeAfterProgram() { display_.resume(screen_); }

}  // namespace tpd
