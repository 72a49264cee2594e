#include "platform/terminal_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dialogue/program_end.h"
#include "testing/key_cases.h"

namespace tpd {
namespace {

// Keys as text: a character as itself, Enter "⏎", Backspace "⌫", any other
// key "·"; then how the input ended.
std::string readAll(TerminalKeys& keys) {
  std::string out;
  try {
    // The way out is the ProgramEnd that readKey throws when the input ends.
    for (;;) {
      const Key k = keys.readKey();
      switch (k.kind) {
        case Key::Kind::Char: out += toUtf8(std::u32string(1, k.ch)); break;
        case Key::Kind::Enter: out += "⏎"; break;
        case Key::Kind::Backspace: out += "⌫"; break;
        case Key::Kind::Function: out += "·"; break;
      }
    }
  } catch (const ProgramEnd& end) {
    out += " | " + end.message();
  }
  return out;
}

// The terminal's bytes come in pieces, a pause between them.
std::string keysOf(const std::vector<std::string>& pieces, std::string typedAhead = {}) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::thread terminal([&] {
    for (const std::string& p : pieces) {
      EXPECT_EQ(write(fds[1], p.data(), p.size()), static_cast<ssize_t>(p.size()));
      // A piece that stops inside a sequence is therefore settled before the next one arrives:
      // "\x1b[1" then "~x" reads as one key, '~' and 'x'.
      usleep(150 * 1000);  // longer than the escape delay
    }
    // This gives the reader its end of file; without it readKey would go on waiting.
    close(fds[1]);
  });
  TerminalKeys keys(fds[0], std::move(typedAhead));
  std::string out = readAll(keys);
  // Ctrl-D can end the reading early, so the read end stays open until the writer has finished.
  terminal.join();
  close(fds[0]);
  return out;
}

const char kClosed[] = " | tpd: the terminal was closed";

TEST(TerminalKeys, EachSequenceIsOneKeyAndRepliesAreNone) {
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::string keys;
  } cases[] = {
      {"characters", {"ab5"}, "ab5"},
      {"Cyrillic, Enter, Backspace", {"д\r\x7f"}, "д⏎⌫"},
      {"Home and End (tmux) between characters", {"1\x1b[1~\x1b[4~2"}, "1··2"},
      {"cursor keys, both forms", {"\x1b[A\x1bOB"}, "··"},
      {"Alt+Y is one key, not Y as well", {"\x1byn"}, "·n"},
      {"Alt+Cyrillic", {"\x1b\xd0\xb4x"}, "·x"},
      {"keypad Enter", {"\x1bOM"}, "⏎"},
      {"a late device attributes answer", {"\x1b[?1;2c10\r"}, "10⏎"},
      {"a late kitty answer", {"\x1b_Gi=31;OK\x1b\\x"}, "x"},
      {"a lone Esc, then a key", {"\x1b", "x"}, "·x"},
      {"a sequence cut short by a pause: what came is one key", {"\x1b[1", "~x"}, "·~x"},
      {"Alt+P then a key: no string swallows it", {"\x1bP", "x"}, "·x"},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(c.pieces), c.keys + kClosed) << c.name;
}

// A paste or a noisy line of ESCs: one key that the dialogue ignores, read
// in bounded memory and work (the benchmark holds it to 50 ms; here the
// bound only catches a reader that looks at the growing run again and again).
TEST(TerminalKeys, AFloodOfEscIsOneKey) {
  const std::string flood(1 << 20, '\x1b');
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::string keys;
  } cases[] = {
      {"then a number", {flood + "5\r"}, "·5⏎"},
      {"then a pause", {flood, "5\r"}, "·5⏎"},
      {"then a sequence: its ESC is one of the run", {flood + "\x1b[A"}, "·[A"},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(keysOf(c.pieces), c.keys + kClosed) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
  }
}

TEST(TerminalKeys, TypedAheadComesFirstAndCtrlDEnds) {
  EXPECT_EQ(keysOf({"y"}, "x"), std::string("xy") + kClosed);
  // The literal is split because "\x042" would be a single hex escape. The 2 after Ctrl-D is
  // dropped.
  EXPECT_EQ(keysOf({"1\x04" "2"}), "1 | tpd: end of input");
}

// The terminal answers the table every edition answers.
class EveryEditionsKeys : public ::testing::TestWithParam<testing::KeyCase> {};
TEST_P(EveryEditionsKeys, AtTheTerminal) {
  EXPECT_EQ(keysOf({GetParam().typed}), GetParam().keys + " | tpd: the terminal was closed");
}
INSTANTIATE_TEST_SUITE_P(Keys, EveryEditionsKeys, ::testing::ValuesIn(testing::kKeyCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
