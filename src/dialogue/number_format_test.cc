/*
 * Checks formatNumber and parseNumber through tables of cases, each run by one loop, so a further
 * case is one more row. Results are compared exactly, text for text and float for float. The
 * failure message carries the value or the text, since every row fails on the same source line.
 */
#include "dialogue/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tpd {
namespace {

struct FormatCase {
  float value;
  const char* shown;
};

// Fixed or exponent notation depends on where the last kept digit stands: .0123456 ends at the
// seventh decimal place and stays fixed, 0.01234567 needs an eighth and turns into 1.234567E-02.
// 12345665 tells half up from half to even, which would give 1.234566E+07.
TEST(NumberFormat, ShowsValuesAsTheScreenDoes) {
  const FormatCase cases[] = {
      {380, " 380 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {220.5f, " 220.5 "},
      {2.0f / 3.0f, " .6666667 "},
      {0.025f, " .025 "},
      {2.5e-6f, " .0000025 "},
      {2.5e-7f, " 2.5E-07 "},
      {9999999, " 9999999 "},
      {1e7f, " 1E+07 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      // Rounding starts from the exact decimal value, half up.
      {12345665, " 1.234567E+07 "},
      {1234567.5f, " 1234568 "},
      {9999999.5f, " 1E+07 "},
      // Fixed notation ends at 10^-7 and below 10^7.
      {1e-7f, " .0000001 "},
      {1e-8f, " 1E-08 "},
      {1.5e-7f, " 1.5E-07 "},
      {0.1234567f, " .1234567 "},
      {0.01234567f, " 1.234567E-02 "},
      {0.0123456f, " .0123456 "},
      {123456.7f, " 123456.7 "},
      {-1e8f, "-1E+08 "},
      {3.0e38f, " 3E+38 "},
      {1.4e-45f, " 1.401298E-45 "},
      {9.405001f, " 9.405001 "},
      {100, " 100 "},
      {1e-3f, " .001 "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.shown) << c.value;
}

// formatNumber must sort these out before sevenDigits, which looks for an 'e' that the printed
// form of an infinity or NaN lacks.
TEST(NumberFormat, MarksValuesThatAreNotFinite) {
  float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(formatNumber(inf), " ∞ ");
  EXPECT_EQ(formatNumber(-inf), "-∞ ");
  EXPECT_EQ(formatNumber(std::nanf("")), " НЕОПР. ");
}

struct ParseCase {
  const char* text;
  ParseResult result;
  float value;
};

TEST(NumberFormat, ParsesTypedNumbers) {
  const ParseCase cases[] = {
      {"12", ParseResult::Ok, 12},
      {"  -3.5  ", ParseResult::Ok, -3.5f},
      {"+.5", ParseResult::Ok, 0.5f},
      {"5.", ParseResult::Ok, 5},
      {"1e3", ParseResult::Ok, 1000},
      {"2.5E-7", ParseResult::Ok, 2.5e-7f},
      {"1E+2", ParseResult::Ok, 100},
      {"", ParseResult::Ok, 0},
      {"   ", ParseResult::Ok, 0},
      {"0.1", ParseResult::Ok, 0.1f},
      {"1e-50", ParseResult::Ok, 0},
      {"abc", ParseResult::Bad, 0},
      {"1,5", ParseResult::Bad, 0},
      {"12 3", ParseResult::Bad, 0},
      {"1e", ParseResult::Bad, 0},
      {".", ParseResult::Bad, 0},
      {"-", ParseResult::Bad, 0},
      {"1.2.3", ParseResult::Bad, 0},
      {"0x10", ParseResult::Bad, 0},
      {"inf", ParseResult::Bad, 0},
      {"1e39", ParseResult::Overflow, 0},
      {"-4e38", ParseResult::Overflow, 0},
  };
  for (const auto& c : cases) {
    // No row expects -999, so an Ok that stored nothing, as for the empty text, would show up.
    float v = -999;
    EXPECT_EQ(parseNumber(c.text, v), c.result) << c.text;
    // On Bad and Overflow parseNumber returns before it assigns, so the 0 in those rows is only a
    // filler.
    if (c.result == ParseResult::Ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace tpd
