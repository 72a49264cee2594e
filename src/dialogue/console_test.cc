#include "dialogue/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/program_end.h"
#include "ports/directory.h"
#include "testing/dialogue_harness.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;

TEST(ConsoleInput, RefusedNumberAsksAgainWithTheMarkOnly) {
  DialogueHarness h("abc\n12\n");
  h.console.printText("Введите=");
  EXPECT_EQ(h.console.inputNumber(), 12);
  // The prompt appears once because the caller printed it; the second attempt shows the bare mark
  // on row 3, below the refusal.
  EXPECT_EQ(h.transcript(), "Введите=? abc\nRedo from start\n? 12\n");
  EXPECT_EQ(h.console.screen().rowUtf8(2), "Redo from start");
  EXPECT_EQ(h.console.screen().rowUtf8(3), "? 12");
}

TEST(ConsoleInput, NumbersAsTyped) {
  struct Case {
    const char* keys;
    float value;
    const char* transcript;
  };
  // An empty line counts as 0. In the fifth case the backspace removes the 9 and the 8 makes 18.
  // In the sixth, backspaces on an empty line leave no trace in the transcript.
  const Case cases[] = {
      {"\n", 0, "? \n"},
      {"  7.5 \r\n", 7.5f, "?   7.5 \n"},
      {"1e39\n3\n", 3, "? 1e39\nOverflow\nRedo from start\n? 3\n"},
      {"1,5\n2\n", 2, "? 1,5\nRedo from start\n? 2\n"},
      {"19\b8\n", 18, "? 19\b8\n"},
      {"\b\b4\n", 4, "? 4\n"},
  };
  for (const auto& c : cases) {
    DialogueHarness h(c.keys);
    EXPECT_EQ(h.console.inputNumber(), c.value) << c.keys;
    EXPECT_EQ(h.transcript(), c.transcript) << c.keys;
  }
}

TEST(ConsoleInput, LineHoldsAt255CharactersUntilEnter) {
  // Of the 300 ones, 45 are dropped. The Enter still ends the line, the number overflows, and the
  // 5 answers the second question.
  DialogueHarness h(std::string(300, '1') + "\n5\n");
  EXPECT_EQ(h.console.inputNumber(), 5);  // 255 ones overflow a float
  EXPECT_THAT(h.transcript(), HasSubstr("? " + std::string(255, '1') + "\nOverflow\n"));
}

// Bytes that are no character (overlong forms, surrogates, values beyond
// U+10FFFF, stray continuation bytes) are typed as one U+FFFD for each
// maximal invalid subpart, so that the answer has as many characters as keys
// were taken, up to the line limit.
TEST(ConsoleInput, MalformedKeyBytesTypeOneReplacementCharacterEach) {
  struct Case {
    const char* bytes;
    const char* typed;
  };
  const Case cases[] = {
      {"\xC0\xAF", "\uFFFD\uFFFD"},              // overlong '/'
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},    // surrogate
      {"\xF7\xBF\xBF\xBF", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF5\x80\x80", "\uFFFD\uFFFD\uFFFD"},    // no lead byte
      {"\xBF", "\uFFFD"},                        // continuation byte alone
      {"\xE2\x82" "A", "\uFFFDA"},              // cut short
      {"\xD0\x96", "Ж"},                        // a well-formed character stays
  };
  for (const auto& c : cases) {
    DialogueHarness h(std::string(c.bytes) + "\n");
    EXPECT_EQ(h.console.inputText("", false), c.typed) << c.bytes;
  }
  std::string many;
  // Each group of four bytes types four replacement characters, 1200 in all, of which the line
  // keeps the first 255.
  for (int i = 0; i < 300; ++i) many += "\xF7\xBF\xBF\xBF";
  DialogueHarness h(many + "\n");
  EXPECT_EQ(toU32(h.console.inputText("", false)), std::u32string(Console::kMaxLine, U'\uFFFD'));
}

TEST(ConsoleInput, TextAnswerIsTrimmedAndCommaIsRefused) {
  DialogueHarness h("a,b\n  MOTOR1  \n");
  EXPECT_EQ(h.console.inputText("Имя-", true), "MOTOR1");
  // The blanks around the name stay in the transcript, since the echo happens before the answer is
  // trimmed.
  EXPECT_EQ(h.transcript(), "Имя-? a,b\nRedo from start\n?   MOTOR1  \n");
}

TEST(ConsoleInput, YesNoIgnoresEveryOtherKey) {
  DialogueHarness h("Н\nxY");  // Cyrillic Н, Enter, x
  EXPECT_TRUE(h.console.askYesNo());
  // All four keys were taken: three ignored ones and the Y that answered. In the second script the
  // n decides at once, without an Enter.
  EXPECT_TRUE(h.keysUsedUp());
  DialogueHarness no("nY");
  EXPECT_FALSE(no.console.askYesNo());
}

TEST(ConsoleInput, EndOfInputEndsTheProgram) {
  // There is no Enter after the digits, so the end of input arrives inside the line and 12 must
  // not be returned as an answer.
  DialogueHarness h("12");
  try {
    h.console.inputNumber();
    FAIL() << "no end";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.reason(), ProgramEnd::Reason::InputEnded);
    EXPECT_EQ(e.exitStatus(), 3);
  }
}

TEST(ConsoleOutput, ItemThatDoesNotFitStartsTheNextRow) {
  DialogueHarness h("");
  Console& c = h.console;
  // The label takes 76 columns and leaves 4, so the number moves to row 2 as a whole.
  c.printLabelled(std::string(74, '-') + "x=", 12345.67f);  // " 12345.67 " needs 10
  EXPECT_EQ(c.screen().rowUtf8(1), std::string(74, '-') + "x=");
  EXPECT_EQ(c.screen().rowUtf8(2), " 12345.67");
  EXPECT_EQ(h.transcript(), std::string(74, '-') + "x=\n 12345.67 \n");

  c.printText(std::string(70, 'a'));
  c.printText("123456789");  // 9 of the 10 columns left: fits
  EXPECT_EQ(c.screen().row(), 3);
  // 70 and 9 characters fill 79 columns, so an item of two opens row 4.
  c.printText("bc");  // 1 column left
  EXPECT_EQ(c.screen().rowUtf8(4), "bc");
}

// Label, number and unit are three items: each one that does not fit on the
// rest of the row starts the next, and the line stays open after the unit.
TEST(ConsoleOutput, ValueWithUnitWrapsPieceByPiece) {
  DialogueHarness h("");
  Console& c = h.console;
  c.printValue(std::string(72, '-') + "S=", 8.14f, "КВА");  // " 8.14 " needs 6 of 6
  // The first number ends exactly at column 80, which sends the unit to row 2. The second label,
  // number and unit then follow on that same row.
  c.printValue(" I=", 24.3f, "А");
  EXPECT_EQ(c.screen().rowUtf8(1), std::string(72, '-') + "S= 8.14");
  EXPECT_EQ(c.screen().rowUtf8(2), "КВА I= 24.3 А");
  EXPECT_EQ(c.screen().row(), 2);
  EXPECT_EQ(h.transcript(), std::string(72, '-') + "S= 8.14 \nКВА I= 24.3 А");
}

TEST(ConsoleOutput, ItemLongerThanARowRunsOn) {
  DialogueHarness h("");
  // The item starts at column 1, so no empty row comes before it: 80 characters fill row 1, three
  // go to row 2, and the line end leads to row 3.
  h.console.printLine(std::string(83, 'W'));
  EXPECT_EQ(h.console.screen().rowUtf8(1), std::string(80, 'W'));
  EXPECT_EQ(h.console.screen().rowUtf8(2), "WWW");
  EXPECT_EQ(h.console.screen().row(), 3);
}

TEST(ConsoleOutput, LocateFurtherDownShowsInTheTranscript) {
  DialogueHarness h("");
  Console& c = h.console;
  c.clearScreen();
  c.locate(3, 5);
  c.printLine("title");
  c.locate(5, 3);
  c.printText("x");
  c.locate(5, 6);
  c.printText("y");
  EXPECT_EQ(c.screen().rowUtf8(3), "    title");
  c.setWidth(40);
  // Setting the same width again must not clear: the expected text ends with a single "\f\n".
  // Before that, moves down show as line ends and moves right as blanks, for example two blanks
  // from column 4 to column 6 between x and y.
  c.setWidth(40);
  EXPECT_EQ(h.transcript(), "\f\n\n\n    title\n\n  x  y\f\n");
}

class FakeDirectory : public Directory {
 public:
  std::optional<DirectoryListing> list(std::string_view pattern) override {
    lastPattern = pattern;
    if (fail) return std::nullopt;
    if (!names.empty()) return DirectoryListing{names, 1024};
    return DirectoryListing{{"A.DAT", "B.DAT", "LONGERNAME.DAT", "D.DAT", "E.DAT", "F.DAT"}, 1024};
  }
  std::string lastPattern;
  bool fail = false;
  std::vector<std::string> names;
};

TEST(ConsoleOutput, ListingShowsNamesSeveralToARowAndTheFreeSpace) {
  FakeDirectory dir;
  DialogueHarness h("", &dir);
  EXPECT_TRUE(h.console.listFiles("*.DAT"));
  EXPECT_EQ(dir.lastPattern, "*.DAT");
  const Screen& s = h.console.screen();
  // Five columns of 16 fill the 80 exactly, so the sixth name starts row 2.
  EXPECT_EQ(s.rowUtf8(1), "A.DAT           B.DAT           LONGERNAME.DAT  D.DAT           E.DAT");
  EXPECT_EQ(s.rowUtf8(2), "F.DAT");
  EXPECT_EQ(s.rowUtf8(3), "1024 Bytes free");
  dir.fail = true;
  EXPECT_FALSE(h.console.listFiles("*.*"));
}

// A name of 16 characters or more is followed by blanks up to its next
// column of 16 (as far as the row goes), so it never runs into the next one.
TEST(ConsoleOutput, ListingKeepsABlankAfterALongName) {
  const std::string n16 = "ABCDEFGHIJKL.DAT", n17 = "ABCDEFGHIJKLM.DAT";
  const std::string n80(80, 'L'), n100(100, 'Z');
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"16 and 17 characters", {n16, "B.DAT", n17, "C.DAT"},
       {n16 + std::string(16, ' ') + "B.DAT           " + n17, "C.DAT", "1024 Bytes free"}},
      {"a name ending at the row's end", {"A.DAT", n17 + n17 + n17 + "LLLLLLLLLLLLL", "B.DAT"},
       {"A.DAT           " + n17 + n17 + n17 + "LLLLLLLLLLLLL", "B.DAT", "1024 Bytes free"}},
      {"a whole row", {n80, "B.DAT"}, {n80, "B.DAT", "1024 Bytes free"}},
      {"a name over two rows", {n100, "B.DAT"},
       {n100.substr(0, 80), n100.substr(80) + std::string(12, ' ') + "B.DAT", "1024 Bytes free"}},
  };
  for (const Case& c : cases) {
    FakeDirectory dir;
    dir.names = c.names;
    DialogueHarness h("", &dir);
    EXPECT_TRUE(h.console.listFiles("*.*"));
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(h.console.screen().rowUtf8(static_cast<int>(r) + 1), c.rows[r]) << c.name << ", row " << r + 1;
  }
}

// A name is the folder's, not ours: a control character in it (an escape
// sequence, a line end, C1's CSI) is shown as '?', so that the transcript
// keeps its lines and sends the terminal no sequence.
TEST(ConsoleOutput, ListingShowsControlCharactersInNamesAsQuestionMarks) {
  FakeDirectory dir;
  dir.names = {"\x1b[31mRED", "a\nb.DAT", "t\tx\x7f.DAT", "\xc2\x9b" "2J.DAT", "Ж.DAT"};
  DialogueHarness h("", &dir);
  EXPECT_TRUE(h.console.listFiles("*.*"));
  EXPECT_EQ(h.console.screen().rowUtf8(1), "?[31mRED        a?b.DAT         t?x?.DAT        ?2J.DAT         Ж.DAT");
  EXPECT_EQ(h.transcript(),
            "?[31mRED        a?b.DAT         t?x?.DAT        ?2J.DAT         Ж.DAT           \n1024 Bytes free\n");
}

}  // namespace
}  // namespace tpd
