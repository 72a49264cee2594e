/*
 * Checks the choice of a terminal entry at three levels. The fallback name is tested as a plain
 * string rule, the resolution by loading real terminfo entries, and the notice with a hand-made
 * value. Only the resolution cases depend on what is installed.
 */
#include "platform/terminal_type.h"

#include <gtest/gtest.h>

namespace tpd {
namespace {

struct NameCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* asked;
  const char* fallback;
};

class FallbackName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FallbackName, IsTheNearEntry) {
  EXPECT_EQ(fallbackTerminalName(GetParam().asked), GetParam().fallback);
}

INSTANTIATE_TEST_SUITE_P(Names, FallbackName,
                         ::testing::Values(NameCase{"Kitty", "xterm-kitty", "xterm-256color"},
                                           NameCase{"PlainXterm", "xterm", "xterm-256color"},
                                           NameCase{"Ghostty", "xterm-ghostty", "xterm-256color"},
                                           NameCase{"Alacritty", "alacritty", "ansi"},
                                           NameCase{"ShortXt", "xt", "ansi"},
                                           NameCase{"Unset", "", "ansi"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Against the terminfo of this machine (the Debian ncurses-base entries).
struct ResolveCase {
  const char* name;
  // A null pointer is stored as an empty name, which loadEntry refuses, so the result is "ansi"
  // and counts as a fallback.
  const char* term;  // nullptr: TERM unset
  const char* used;
  bool addressable;
  bool fallback;
};

class Resolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(Resolve, LoadsTheEntryOrItsFallback) {
  const ResolveCase& c = GetParam();
  TerminalType t = resolveTerminalType(c.term);
  EXPECT_EQ(t.used, c.used);
  EXPECT_EQ(t.addressable, c.addressable);
  EXPECT_EQ(t.fallback(), c.fallback);
  // The notice has to be empty exactly when the entry used is the one asked for.
  EXPECT_EQ(fallbackNotice(t).empty(), !c.fallback);
}

// "dumb" is known but has no cursor addressing, so it is used without a fallback and addressable
// stays false.
INSTANTIATE_TEST_SUITE_P(
    Entries, Resolve,
    ::testing::Values(ResolveCase{"Known", "xterm-256color", "xterm-256color", true, false},
                      ResolveCase{"UnknownXterm", "xterm-no-such-entry", "xterm-256color", true, true},
                      ResolveCase{"UnknownOther", "no-such-terminal", "ansi", true, true},
                      ResolveCase{"Unset", nullptr, "ansi", true, true},
                      ResolveCase{"DumbCannotPlaceTheCursor", "dumb", "dumb", false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FallbackNotice, NamesBothEntries) {
  // The values fill asked, used and addressable in that order; fallback() is true because the two
  // names differ.
  TerminalType t{"xterm-kitty", "xterm-256color", true};
  EXPECT_EQ(fallbackNotice(t),
            "tpd: the terminal type 'xterm-kitty' is not known here; the entry 'xterm-256color' was used");
}

}  // namespace
}  // namespace tpd
