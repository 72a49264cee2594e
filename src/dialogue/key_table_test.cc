#include "dialogue/key_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "dialogue/key_script.h"
#include "dialogue/program_end.h"

namespace tpd {
namespace {

// A key as a short text: "E" Enter, "B" Backspace, "F" no character, else
// the character.
std::u32string describe(const Key& k) {
  switch (k.kind) {
    case Key::Kind::Enter: return U"E";
    case Key::Kind::Backspace: return U"B";
    case Key::Kind::Function: return U"F";
    case Key::Kind::Char: return {k.ch};
  }
  return U"?";
}

TEST(KeyTable, MapsEveryKindOfCharacter) {
  struct Case {
    std::u32string typed;
    std::u32string keys;
  };
  const Case cases[] = {
      {U"\r", U"E"},
      {U"\n", U"E"},
      {U"\r\n", U"E"},
      {U"\n\r", U"EE"},
      {U"\r\r\n\n", U"EEE"},
      {U"\r" U"a\n", U"EaE"},
      {U"\b\x7F", U"BB"},
      {U"\x01\x04\x1B\t", U"FFFF"},
      {U"\x80\x9B\x9F", U"FFF"},
      {U" Az~\xA0", U" Az~\xA0"},
      {U"Дё€\U0001F600\uFFFD", U"Дё€\U0001F600\uFFFD"},
  };
  for (const Case& c : cases) {
    KeyTable table;
    std::u32string keys;
    for (char32_t ch : c.typed)
      if (std::optional<Key> k = table.key(ch)) keys += describe(*k);
    EXPECT_EQ(keys, c.keys) << toUtf8(c.typed);
  }
}

// The script reader decodes with the one UTF-8 decoder: each maximal invalid
// subpart is one U+FFFD key, and the byte that ends it is the next key.
TEST(KeyScript, ReadsOneKeyPerCharacterOfTheBytes) {
  struct Case {
    std::string bytes;
    std::u32string keys;
  };
  const Case cases[] = {
      {"Y5\r\n\b", U"Y5EB"},
      {"\xD0\x94\xE2\x82\xAC", U"Д€"},
      {"\xF5\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"\xE2\x82\r", U"\uFFFDE"},
      {"\xF0\x9F\x98", U"\uFFFD"},
      {"\xE2\xD0\x94", U"\uFFFDД"},
      {"\xC2\x9B", U"F"},
      // A byte order mark at the start is skipped; later it is a character.
      {"\xEF\xBB\xBFY\xEF\xBB\xBF", U"Y\uFEFF"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", U"\uFEFF"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.bytes);
    KeyScript script(in);
    std::u32string keys;
    try {
      for (;;) keys += describe(script.readKey());
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason(), ProgramEnd::Reason::InputEnded);
    }
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace tpd
