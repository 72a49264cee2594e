/*
 * Checks the .DAT encoder and decoder by exact bytes, round trips and refused texts.
 */
#include "datafile/dat_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tpd {
namespace {

using ::testing::StartsWith;

const InitialData kData = {380, 50, 10, 5.5f, 30, 1000, 220, 2, 1, .5f, 6, .01f, 3, .1f, 10, 3, -50};

TEST(DatFormat, SeventeenNumbersBetweenBlanksWithCrLf) {
  std::string bytes = encodeDat(kData);
  EXPECT_THAT(bytes, StartsWith(" 380 \r\n 50 \r\n 10 \r\n 5.5 \r\n"));
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "-50 \r\n");
  int lines = 0;
  // Stepping 2 past each CR LF keeps find from returning the same pair again.
  for (std::size_t i = 0; (i = bytes.find("\r\n", i)) != std::string::npos; i += 2) ++lines;
  EXPECT_EQ(lines, 17);
  InitialData back{};
  ASSERT_TRUE(decodeDat(bytes, back));
  EXPECT_EQ(back, kData);
}

TEST(DatFormat, SavesSevenSignificantDigits) {
  InitialData d{};
  d[0] = 123.456789f;
  InitialData back{};
  ASSERT_TRUE(decodeDat(encodeDat(d), back));
  // The file holds " 123.4568 ", so the rounded value comes back, not d[0].
  EXPECT_EQ(back[0], 123.4568f);
  EXPECT_EQ(encodeDat(d).substr(0, 11), " 123.4568 \r");
}

TEST(DatFormat, ReadsTheFirstSeventeenNumbersWhateverTheSeparators) {
  InitialData d{};
  // The 18 and "junk" come after the 17th number and cannot make the call fail.
  ASSERT_TRUE(decodeDat("1,2 3\n4\r\n5,6,7 8 9 10 11 12 13 14 15 16 17 18 junk", d));
  for (int i = 0; i < 17; ++i) EXPECT_EQ(d[i], i + 1);
}

TEST(DatFormat, SkipsAByteOrderMarkAtTheStartOnly) {
  InitialData d{};
  ASSERT_TRUE(decodeDat("\xEF\xBB\xBF" + encodeDat(kData), d));
  EXPECT_EQ(d, kData);
  // Here the mark follows the first number, so it is read as the second item, which is no number.
  EXPECT_FALSE(decodeDat(" 1 \r\n\xEF\xBB\xBF" + encodeDat(kData), d));
}

TEST(DatFormat, RefusesShortFilesAndItemsThatAreNoNumbers) {
  InitialData d{};
  EXPECT_FALSE(decodeDat("1 2 3", d));
  EXPECT_FALSE(decodeDat("", d));
  EXPECT_FALSE(decodeDat("1 2 3 x 5 6 7 8 9 10 11 12 13 14 15 16 17", d));
  // 1e99 is well formed but beyond the float range.
  EXPECT_FALSE(decodeDat("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 1e99", d));
}

}  // namespace
}  // namespace tpd
