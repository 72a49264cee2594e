/*
 * Feeds byte strings to matchEscape and checks the kind and length it returns. The first test
 * walks a table of inputs, from a lone ESC to keys, replies and broken-off sequences. The second
 * gives it 20000 filler bytes with no end, where the answer must have turned from Incomplete to
 * Key. The calls share no state, so the order of the rows does not matter.
 */
#include "dialogue/escape_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace tpd {
namespace {

using Kind = EscapeMatch::Kind;

// Bytes after a sequence must not change its length: \x1b[Ax gives 3 and leaves the x for the next
// key. In a run of ESCs all but the last count as Alt, so 16 of them before [A give 15 + 3 = 18,
// while 17 exceed kMostLeadingEscapes and are a key of length 17, with [A left over. A run that
// reaches the end of the input is Incomplete at any length, because that is decided before the
// limit is looked at.
TEST(EscapeSequence, EachSequenceIsOneKeyOrAReplyOrNeedsMore) {
  const struct {
    const char* name;
    std::string bytes;
    Kind kind;
    std::size_t length;
  } cases[] = {
      {"lone ESC", "\x1b", Kind::Incomplete, 0},
      {"CSI so far", "\x1b[", Kind::Incomplete, 0},
      {"CSI parameters so far", "\x1b[1;5", Kind::Incomplete, 0},
      {"cursor up", "\x1b[A", Kind::Key, 3},
      {"cursor up, a key after it", "\x1b[Ax", Kind::Key, 3},
      {"Home (tmux, xterm's vt220 keys)", "\x1b[1~", Kind::Key, 4},
      {"End, then Home", "\x1b[4~\x1b[1~", Kind::Key, 4},
      {"Ctrl+Right", "\x1b[1;5C", Kind::Key, 6},
      {"F5", "\x1b[15~", Kind::Key, 5},
      {"Linux console F1", "\x1b[[A", Kind::Key, 4},
      {"Linux console F1 so far", "\x1b[[", Kind::Incomplete, 0},
      {"cursor key in keypad mode", "\x1bOA", Kind::Key, 3},
      {"F1", "\x1bOP", Kind::Key, 3},
      {"keypad Enter", "\x1bOM", Kind::Enter, 3},
      {"SS3 so far", "\x1bO", Kind::Incomplete, 0},
      {"Shift+F1 (XFree86 xterm)", "\x1bO2P5", Kind::Key, 4},
      {"Ctrl+F1 so far", "\x1bO5", Kind::Incomplete, 0},
      {"SS3 with a modifier (vte)", "\x1bO1;2P", Kind::Key, 6},
      {"SS3 broken off by a character", "\x1bO2\xd0\xb4", Kind::Key, 3},
      {"Alt+y", "\x1by", Kind::Key, 2},
      {"Alt+Y, then n", "\x1bYn", Kind::Key, 2},
      {"Alt+Enter", "\x1b\r", Kind::Key, 2},
      {"Alt+Backspace", "\x1b\x7f", Kind::Key, 2},
      {"Alt+Cyrillic д", "\x1b\xd0\xb4", Kind::Key, 3},
      {"Alt+Cyrillic so far", "\x1b\xd0", Kind::Incomplete, 0},
      {"Alt+euro sign", "\x1b\xe2\x82\xac!", Kind::Key, 4},
      {"Alt+a stray continuation byte", "\x1b\x80", Kind::Key, 2},
      {"Alt+cursor up (rxvt)", "\x1b\x1b[A", Kind::Key, 4},
      {"ESC ESC so far", "\x1b\x1b", Kind::Incomplete, 0},
      {"Alt+Alt+cursor up", "\x1b\x1b\x1b[A", Kind::Key, 5},
      {"as many ESCs as are read as Alts, before a key", std::string(16, '\x1b') + "[A", Kind::Key, 18},
      {"one ESC more: the run alone is the key", std::string(17, '\x1b') + "[A", Kind::Key, 17},
      {"a million ESCs so far", std::string(1000000, '\x1b'), Kind::Incomplete, 0},
      {"a million ESCs, then a character", std::string(1000000, '\x1b') + "x", Kind::Key, 1000000},
      {"CSI broken off by a character", "\x1b[1\xd0\xb4", Kind::Key, 3},
      {"CSI broken off by Enter", "\x1b[\r", Kind::Key, 2},
      {"device attributes", "\x1b[?1;2c", Kind::Reply, 7},
      {"device attributes, a key after", "\x1b[?62;4;22cx", Kind::Reply, 11},
      {"secondary device attributes", "\x1b[>41;354;0c", Kind::Reply, 12},
      {"device attributes so far", "\x1b[?1;2", Kind::Incomplete, 0},
      {"kitty graphics answer", "\x1b_Gi=31;OK\x1b\\", Kind::Reply, 12},
      {"kitty graphics answer so far", "\x1b_Gi=31;OK\x1b", Kind::Incomplete, 0},
      {"DCS reply", "\x1bP1$r0m\x1b\\", Kind::Reply, 9},
      {"the mark before a paste", "\x1b[200~380", Kind::Reply, 6},
      {"the mark after a paste", "\x1b[201~", Kind::Reply, 6},
      {"OSC reply ended by BEL", "\x1b]11;rgb:0000/0000/0000\a", Kind::Reply, 24},
      {"a string broken off by a key", "\x1b_G\x1b[A", Kind::Key, 3},
      {"a string so far", "\x1b_Gi=31", Kind::Incomplete, 0},
  };
  for (const auto& c : cases) {
    const EscapeMatch m = matchEscape(c.bytes);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    // The 0 in the Incomplete rows is a filler and is not compared.
    if (c.kind != Kind::Incomplete) {
      EXPECT_EQ(m.length, c.length) << c.name;
    }
  }
}

// A reader waits for more only while a sequence may still end: past a
// length no terminal sends, what came is one key.
TEST(EscapeSequence, ASequenceWithoutItsEndStopsBeingOne) {
  // The fillers reach each loop that has a limit: '1' the CSI parameters, a space the CSI
  // intermediates and '2' the SS3 parameters, all cut at 256, and 'q' the string, cut at 8192.
  for (const std::string& endless : {"\x1bP" + std::string(20000, 'q'), "\x1b[" + std::string(20000, '1'),
                                     "\x1b[" + std::string(20000, ' '), "\x1bO" + std::string(20000, '2')}) {
    const EscapeMatch m = matchEscape(endless);
    EXPECT_EQ(m.kind, Kind::Key) << endless.substr(0, 3);
    // This is the string limit: exact for ESC P, loose for the other three.
    EXPECT_LE(m.length, 8192u) << endless.substr(0, 3);
  }
}

}  // namespace
}  // namespace tpd
