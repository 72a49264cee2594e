// The key cases every edition must answer alike: the terminal's key reader,
// the stream's key script and the page's chunk decoder all run this table.
// Keys as text: a character as itself, Enter "⏎", Backspace "⌫", a key
// without a character (ignored by the dialogue) "·".
#pragma once

#include <string>
#include <vector>

#include "dialogue/console.h"
#include "dialogue/utf8.h"

namespace tpd::testing {

inline std::string keyText(const Key& k) {
  switch (k.kind) {
    case Key::Kind::Char: return toUtf8(std::u32string(1, k.ch));
    case Key::Kind::Enter: return "⏎";
    case Key::Kind::Backspace: return "⌫";
    case Key::Kind::Function: return "·";
  }
  return "?";
}

struct KeyCase {
  const char* name;
  std::string typed;  // the bytes as the terminal or the page sends them
  std::string keys;
  // A key script is read byte for byte (it is written, not typed): escape
  // sequences are keys of a terminal only.
  bool sequences = false;
};

inline const std::vector<KeyCase> kKeyCases = {
    {"Digits", "5.5\r", "5.5⏎"},
    {"Cyrillic", "Да\r", "Да⏎"},
    {"CrLfIsOneEnter", "1\r\n2\n3\r", "1⏎2⏎3⏎"},
    {"BackspaceAndDelete", "12\b3\x7f", "12⌫3⌫"},
    {"ControlsTypeNothing", "\x01\x03\t", "···"},
    {"C1ControlsTypeNothing", "a\u0085\u009b\u009fb", "a···b"},
    {"BadUtf8IsOneReplacementEach", "1\xF5\x80\x80\xE2\x82" "A", "1���\uFFFDA"},
    {"NoncharacterStaysACharacter", "\uFFFE", "\uFFFE"},
    {"CursorKeyIsOneIgnoredKey", "1\x1b[A2", "1·2", true},
    {"FunctionKeyIsOneIgnoredKey", "\x1b[15~", "·", true},
    {"ModifiedFunctionKeyIsOneIgnoredKey", "\x1bO2Q5", "·5", true},
    {"AltKeyIsOneIgnoredKey", "\x1bx5", "·5", true},
    {"KeypadEnterIsEnter", "7\x1bOM", "7⏎", true},
    {"ReplyIsNoKey", "\x1b[?62;4c9", "9", true},
    // A terminal left in bracketed-paste mode marks a paste: the marks are no
    // keys, or the first would answer a wait for any key and shift the rest.
    {"PasteMarksAreNoKeys", "\x1b[200~k5\r\x1b[201~", "k5⏎", true},
    {"AKeyOfThePasteMarksFormIsAKey", "\x1b[202~", "·", true},
    {"LoneEscapeAtTheEnd", "3\x1b", "3·", true},
};

}  // namespace tpd::testing
