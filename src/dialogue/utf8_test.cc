#include "dialogue/utf8.h"

#include <gtest/gtest.h>

namespace tpd {
namespace {

constexpr char32_t R = kReplacement;

// One U+FFFD for each maximal invalid subpart: the longest start of a
// well-formed sequence, or else one byte.
TEST(Utf8, DecodesWellFormedTextAndReplacesEachMaximalInvalidSubpart) {
  struct Case {
    std::string_view bytes;
    std::u32string chars;
  };
  const Case cases[] = {
      {"", U""},
      {"A\x7F", U"A\x7F"},
      {"\xD0\x94\xD1\x91", U"Дё"},
      {"\xE2\x82\xAC", U"€"},
      {"\xEF\xBB\xBF", U"\uFEFF"},
      {"\xEF\xBF\xBF", U"\uFFFF"},
      {"\xED\x9F\xBF", U"\uD7FF"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      // Lead bytes that start nothing.
      {"\xF5\x80\x80", {R, R, R}},
      {"\xFF", {R}},
      {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
      {"\xC0\xAF", {R, R}},
      {"\xC1\xBF", {R, R}},
      {"\x80\xBF", {R, R}},
      // Overlong, surrogate and beyond U+10FFFF: the second byte is out of range.
      {"\xE0\x80\xAF", {R, R, R}},
      {"\xE0\x9F\xBF", {R, R, R}},
      {"\xF0\x8F\xBF\xBF", {R, R, R, R}},
      {"\xED\xA0\x80", {R, R, R}},
      {"\xED\xBF\xBF", {R, R, R}},
      {"\xF4\x90\x80\x80", {R, R, R, R}},
      // A started sequence cut short is one U+FFFD, and the byte that cut it
      // starts afresh.
      {"\xE2\x82", {R}},
      {"\xE2\x82" "A", {R, U'A'}},
      {"\xF0\x9F\x98" "\xD0\x94", {R, U'Д'}},
      {"\xE2\xE2\x82\xAC", {R, U'€'}},
      {"\xF1\x80\x80\xC2", {R, R}},
      // The example of the Unicode standard (U+FFFD substitution).
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
  };
  // And into one kept buffer, texts of every length one after another.
  std::u32string kept = U"left over from before";
  for (const Case& c : cases) {
    EXPECT_EQ(toU32(c.bytes), c.chars) << testing::PrintToString(std::string(c.bytes));
    toU32(c.bytes, kept);
    EXPECT_EQ(kept, c.chars) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Utf8, EncodesScalarsAndReplacesTheRest) {
  EXPECT_EQ(toUtf8(U"Aд€\U0001F600"), "A\xD0\xB4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(toUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  const std::string text = "ФАЙЛ ЗАПИСАН ! \xF0\x9F\x98\x80";
  EXPECT_EQ(toUtf8(toU32(text)), text);
}

}  // namespace
}  // namespace tpd
