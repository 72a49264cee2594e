#include "platform/shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "dialogue/program_end.h"
#include "platform/signals.h"
#include "testing/dialogue_harness.h"
#include "tools/launcher.h"

namespace tpd {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeScript(const fs::path& p, const std::string& body) {
  std::ofstream(p, std::ios::binary) << "#!/bin/sh\n" << body;
  fs::permissions(p, fs::perms::owner_all);
}

// A scratch folder and COMSPEC as the test wants it, both put back after.
class SystemShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tpd-shell-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    if (const char* old = std::getenv("COMSPEC")) saved_ = old;
    unsetenv("COMSPEC");
  }
  void TearDown() override {
    if (saved_) {
      setenv("COMSPEC", saved_->c_str(), 1);
    } else {
      unsetenv("COMSPEC");
    }
    fs::remove_all(dir_);
  }

  // Runs the command with our standard error caught in a file.
  bool runCatchingErrors(const std::string& command, std::string& errors) {
    fs::path errFile = dir_ / "stderr";
    int saved = dup(STDERR_FILENO);
    int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDERR_FILENO);
    close(fd);
    bool started = SystemShell(false).run(command);
    dup2(saved, STDERR_FILENO);
    close(saved);
    errors = readFile(errFile);
    return started;
  }

  fs::path dir_;
  std::optional<std::string> saved_;
};

TEST(QuoteForShell, MakesOneLiteralWord) {
  struct Case {
    std::string text, quoted;
  };
  for (const Case& c : {Case{"C:\\PLEKA\\exe\\velQ5.exe", "'C:\\PLEKA\\exe\\velQ5.exe'"},
                        Case{"it's", "'it'\\''s'"},
                        Case{"a \"b\" $HOME `x`", "'a \"b\" $HOME `x`'"},
                        Case{"", "''"}}) {
    EXPECT_EQ(quoteForShell(c.text), c.quoted) << c.text;
  }
}

// Without COMSPEC the POSIX shell takes the DOS path literally and reports in
// its own words that there is no such program; that still counts as a run.
TEST_F(SystemShellTest, MissingProgramIsReportedByTheShell) {
  std::string errors;
  EXPECT_TRUE(runCatchingErrors("C:\\PLEKA\\exe\\velQ5.exe", errors));
  EXPECT_NE(errors.find("C:\\PLEKA\\exe\\velQ5.exe"), std::string::npos) << errors;
  EXPECT_NE(errors.find("not found"), std::string::npos) << errors;
}

TEST_F(SystemShellTest, PathWithBackslashesAndQuotesRunsLiterally) {
  fs::path marker = dir_ / "ran";
  fs::path program = dir_ / "odd\\name 'with' \"quotes\" $x.sh";
  writeScript(program, "touch '" + marker.string() + "'\n");
  std::string errors;
  EXPECT_TRUE(runCatchingErrors(program.string(), errors));
  EXPECT_TRUE(fs::exists(marker)) << errors;
}

TEST_F(SystemShellTest, InterpreterThatCannotStartGivesFalse) {
  setenv("COMSPEC", (dir_ / "no-such-interpreter").c_str(), 1);
  EXPECT_FALSE(SystemShell(false).run("anything"));
}

// Our standard input (fd) holding the keys "1\n2\n" while the program runs;
// what the program read of it, and how many bytes of it are left for us.
struct InputRun {
  bool started;
  std::string programGot;
  ssize_t left;
};
InputRun runWithInput(const fs::path& dir, int fd, bool terminalInput) {
  fs::path got = dir / "stdin";
  fs::path program = dir / "reader.sh";
  writeScript(program, "head -c 4 > '" + got.string() + "'\n");
  int saved = dup(STDIN_FILENO);
  dup2(fd, STDIN_FILENO);
  bool started = SystemShell(terminalInput).run(program.string());
  pollfd p{STDIN_FILENO, POLLIN, 0};
  char rest[8] = {};
  ssize_t left = poll(&p, 1, 1000) == 1 ? read(STDIN_FILENO, rest, sizeof rest) : 0;
  dup2(saved, STDIN_FILENO);
  close(saved);
  return {started, readFile(got), left};
}

TEST_F(SystemShellTest, ProgramDoesNotReadTheKeysOfAScript) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  ASSERT_EQ(write(pipeFds[1], "1\n2\n", 4), 4);
  close(pipeFds[1]);
  InputRun r = runWithInput(dir_, pipeFds[0], false);
  close(pipeFds[0]);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.programGot, "");
  EXPECT_EQ(r.left, 4);  // the keys are still ours
}

// Keys from a terminal with the transcript going elsewhere: the terminal is
// tpd's, the program gets no input though its standard input is a terminal.
// Given the terminal (the full-screen form), it reads it.
TEST_F(SystemShellTest, ProgramReadsTheTerminalOnlyWhenGivenIt) {
  for (bool terminalInput : {false, true}) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios t{};
    tcgetattr(slave, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);  // all four bytes at once
    tcsetattr(slave, TCSANOW, &t);
    ASSERT_EQ(write(master, "1\n2\n", 4), 4);
    InputRun r = runWithInput(dir_, slave, terminalInput);
    close(slave);
    close(master);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.programGot, terminalInput ? "1\n2\n" : "") << terminalInput;
    EXPECT_EQ(r.left, terminalInput ? 0 : 4) << terminalInput;
  }
}

// A terminating signal while a program runs (Ctrl-C reaches the printer
// set-up and us alike, a kill reaches us alone) ends tpd once that program
// is over: the database is not started after it. In a child of its own: the
// flag stays set for good.
TEST_F(SystemShellTest, SignalDuringAProgramEndsTheProgramBeforeTheNext) {
  fs::path log = dir_ / "log";
  fs::path interpreter = dir_ / "command.sh";
  writeScript(interpreter, "printf '%s\\n' \"$2\" >> '" + log.string() + "'\nkill -TERM $PPID\n");
  setenv("COMSPEC", interpreter.c_str(), 1);
  EXPECT_EXIT(
      {
        installSignalHandlers();
        SystemShell shell(false);
        DialogueHarness h("1\n3\n");
        int status = 10;
        try {
          launchTools(h.state, h.console, &shell);
        } catch (const ProgramEnd& end) {
          status = end.exitStatus() == 128 + SIGTERM ? 0 : 11;
        }
        if (status == 0 && readFile(log) != "C:\\PLEKA\\EXE\\TQ4820.EXE\n") status = 12;
        std::exit(status);
      },
      ::testing::ExitedWithCode(0), "");
}

// One that came before the start (after the last key was read) starts
// nothing.
TEST_F(SystemShellTest, SignalBeforeTheStartStartsNothing) {
  fs::path marker = dir_ / "ran";
  fs::path program = dir_ / "program.sh";
  writeScript(program, "touch '" + marker.string() + "'\n");
  EXPECT_EXIT(
      {
        installSignalHandlers();
        raise(SIGTERM);
        int status = 10;
        try {
          SystemShell(false).run(program.string());
        } catch (const ProgramEnd& end) {
          status = end.exitStatus() == 128 + SIGTERM ? 0 : 11;
        }
        if (status == 0 && fs::exists(marker)) status = 12;
        std::exit(status);
      },
      ::testing::ExitedWithCode(0), "");
}

struct Answer {
  const char* name;
  std::string keys;
  std::string log;  // one line per start: the argument count and arguments
};

class LauncherThroughComspec : public SystemShellTest,
                               public ::testing::WithParamInterface<Answer> {};

// The interpreter named by COMSPEC gets "/C" and the command as its two
// arguments, once per program, in the order of the runs.
TEST_P(LauncherThroughComspec, StartsTheInterpreterPerProgram) {
  const Answer& a = GetParam();
  fs::path log = dir_ / "log";
  fs::path interpreter = dir_ / "command.sh";
  writeScript(interpreter, "printf '%s|%s|%s\\n' \"$#\" \"$1\" \"$2\" >> '" + log.string() + "'\n");
  setenv("COMSPEC", interpreter.c_str(), 1);

  SystemShell shell(false);
  DialogueHarness h(a.keys);
  launchTools(h.state, h.console, &shell);
  EXPECT_EQ(readFile(log), a.log);
  EXPECT_TRUE(h.keysUsedUp());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LauncherThroughComspec,
    ::testing::Values(
        Answer{"PrinterSetUpThenDatabase", "1\n3\n",
               "2|/C|C:\\PLEKA\\EXE\\TQ4820.EXE\n2|/C|C:\\PLEKA\\exe\\velQ5.exe\n"},
        Answer{"ReferenceBook", "2\n", ""},
        Answer{"OtherAnswer", "5\n", "2|/C|C:\\PLEKA\\exe\\velQ5.exe\n"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
