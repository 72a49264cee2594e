/*
 * Plays the terminal for askTerminal with two pipes: one carries replies in, the other takes the
 * query out. Pipes are no terminal, so the switch of terminal mode is skipped and only the
 * exchange and the sorting of bytes are exercised. Short replies are queued before the call, while
 * the flood and the late answer come from a second thread that is joined before the pipes close.
 */
#include "platform/terminal_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "dialogue/escape_sequence.h"

namespace tpd {
namespace {

// The terminal's two directions as pipes: what it is sent, what it answers.
struct Pipes {
  Pipes() {
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
  }
  ~Pipes() {
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
  }
  void reply(const std::string& s) { EXPECT_EQ(write(in[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  std::string query() {
    char buffer[256];
    // Blocks while the pipe is empty, because the write end is open here too, so call it only
    // after askTerminal has written.
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  // Index 0 is the read end and 1 the write end, so askTerminal gets in[0] and out[1].
  int in[2], out[2];
};

TEST(TerminalQuery, OneRoundTripTheAnswersNotedAndTypedKeysKept) {
  const struct {
    const char* name;
    std::string reply;
    bool sixel, kitty;
    std::string typed;
  } cases[] = {
      {"sixel listed", "\x1b[?62;4;22c", true, false, ""},
      {"sixel alone", "\x1b[?4c", true, false, ""},
      {"sixel last", "\x1b[?64;1;4c", true, false, ""},
      {"no sixel", "\x1b[?62;22c", false, false, ""},
      {"a VT100", "\x1b[?1;2c", false, false, ""},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", false, true, ""},
      {"kitty refused", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?62;c", false, false, ""},
      {"keys typed before and after", "x\x1b[?62;4cy", true, false, "xy"},
      {"a cursor key and a Cyrillic letter during the wait", "\x1b[A\xd0\xb4\x1b[?1;2c", false, false,
       "\x1b[A\xd0\xb4"},
      {"a secondary reply is no key", "\x1b[>41;354;0c\x1b[?1;2c", false, false, ""},
  };
  for (const auto& c : cases) {
    Pipes p;
    p.reply(c.reply);
    const TerminalAnswers a = askTerminal(p.in[0], p.out[1]);
    EXPECT_EQ(a.sixel, c.sixel) << c.name;
    EXPECT_EQ(a.kitty, c.kitty) << c.name;
    EXPECT_EQ(a.typed, c.typed) << c.name;
    const std::string q = p.query();
    // The graphics query must go first: an answer to it arriving after the device attributes would
    // be counted as typed.
    EXPECT_TRUE(q.starts_with("\x1b_G") && q.find("a=q") != std::string::npos) << c.name;
    EXPECT_TRUE(q.ends_with("\x1b[c")) << c.name;
  }
}

// A flood of ESC during the wait is kept as the one key it is, not whole,
// and is not looked at again with each piece that comes.
TEST(TerminalQuery, AFloodOfEscDuringTheWaitIsOneKey) {
  Pipes p;
  // A pipe holds less than this 1 MiB, so the write would block forever without askTerminal
  // reading at the same time.
  std::thread terminal([&] { p.reply(std::string(1 << 20, '\x1b') + "x\x1b[?62;4c"); });
  const auto start = std::chrono::steady_clock::now();
  const TerminalAnswers a = askTerminal(p.in[0], p.out[1]);
  terminal.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(a.sixel);
  // The run is trimmed to one ESC above the cap, which still marks it as too long when more bytes
  // follow.
  EXPECT_EQ(a.typed, std::string(kMostLeadingEscapes + 1, '\x1b') + "x");
}

TEST(TerminalQuery, ALateAnswerIsWaitedForAndNotTakenForKeys) {
  Pipes p;
  std::thread terminal([&] {
    p.reply("n");  // typed before the answer comes
    // Half of the default 2000 ms wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    p.reply("\x1b[?62;4c");
  });
  const TerminalAnswers a = askTerminal(p.in[0], p.out[1]);
  terminal.join();
  EXPECT_TRUE(a.sixel);
  EXPECT_EQ(a.typed, "n");
}

TEST(TerminalQuery, NoAnswerMeansNoPictureAfterTheTimeout) {
  Pipes p;
  const auto start = std::chrono::steady_clock::now();
  // The write end stays open, so the wait ends by the timeout and not by end of input.
  const TerminalAnswers a = askTerminal(p.in[0], p.out[1], 100);
  EXPECT_FALSE(a.sixel || a.kitty);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  p.reply("k\x1b[?62;4");  // an unfinished answer is no answer; the rest was typed
  const TerminalAnswers b = askTerminal(p.in[0], p.out[1], 50);
  EXPECT_FALSE(b.sixel);
  EXPECT_EQ(b.typed, "k\x1b[?62;4");
}

}  // namespace
}  // namespace tpd
