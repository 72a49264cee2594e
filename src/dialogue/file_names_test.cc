/*
 * Checks case folding, wildcards, the lookup of a typed name and the rule for folder entries. The
 * lookup cases and a shared set of entry cases come from tables in testing/name_cases.h, one
 * parameterised test per row.
 */
#include "dialogue/file_names.h"

#include <gtest/gtest.h>

#include "testing/name_cases.h"

namespace tpd {
namespace {

TEST(FoldCase, LatinAndCyrillicLettersOnly) {
  EXPECT_EQ(foldCase("ДАННЫЕ Ё Є Motor5.DAT"), "данные ё є motor5.dat");
  // The Cyrillic letters past Я in pairs: Ukrainian Ґ (of KOI8-U), Ѣ, Ӂ, Ӏ, Ԁ.
  EXPECT_EQ(foldCase("ҐАНОК Ѣ Ӂ Ӏ Ԁ ґ ѣ ӂ ӏ ԁ"), "ґанок ѣ ӂ ӏ ԁ ґ ѣ ӂ ӏ ԁ");
  // The \xD0 still waits for a continuation byte when the name ends, so it is appended after the
  // loop. The literal is split because \xFFA would be read as one hex escape.
  EXPECT_EQ(foldCase("\xFF" "A\xD0"), "\xFF" "a\xD0");  // bytes that are no character stay
}

TEST(MatchesPattern, WildcardsWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // README has no dot and matches only because *.* is turned into *. Ж is two bytes but one
  // character for '?'.
  const Case cases[] = {
      {"*.DAT", "данные.dat", true}, {"*.DAT", "MOTOR.TXT", false}, {"*.*", "README", true},
      {"*.*", ".hidden", true},      {"?.DAT", "Ж.DAT", true},      {"?.DAT", "ЖЖ.DAT", false},
      {"*a*b", "xaxxb", true},       {"*a*b", "xaxxbc", false},     {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// A mismatch goes back only to the last star, so this takes about 40 + 10000 rounds of the loop.
TEST(MatchesPattern, ManyStarsStayCheap) {
  // Backtracking would take 2^40 steps here.
  EXPECT_FALSE(matchesPattern(std::string(40, '*') + "b", std::string(10000, 'a')));
}

class SharedLookup : public ::testing::TestWithParam<testing::LookupCase> {};
TEST_P(SharedLookup, FindsWhatEveryEditionFinds) {
  const testing::LookupCase& c = GetParam();
  // No match and several alike both give nullopt, which is compared as an empty text.
  EXPECT_EQ(findFolded(testing::kStoredNames, c.typed).value_or(""), c.found);
}
INSTANTIATE_TEST_SUITE_P(Names, SharedLookup, ::testing::ValuesIn(testing::kLookupCases),
                         [](const auto& p) { return std::string(p.param.name); });

class SharedSave : public ::testing::TestWithParam<testing::SaveCase> {};
TEST_P(SharedSave, TakesWhatAFolderEntryTakes) {
  EXPECT_EQ(fitsFolderEntry(GetParam().entry), GetParam().fits);
}
INSTANTIATE_TEST_SUITE_P(Names, SharedSave, ::testing::ValuesIn(testing::kSaveCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FitsFolderEntry, NoFolderInTheBrowsersStorage) {
  EXPECT_FALSE(fitsFolderEntry("A/B.DAT"));
  // The length 7 keeps the bytes from the NUL on; without it the string would be just A, which
  // fits.
  EXPECT_FALSE(fitsFolderEntry(std::string("A\0B.DAT", 7)));
}

}  // namespace
}  // namespace tpd
