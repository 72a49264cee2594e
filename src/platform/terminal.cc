#include "platform/terminal.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "dialogue/program_end.h"
#include "platform/picture.h"
#include "platform/signal_action.h"
#include "platform/signals.h"
#include "platform/terminal_charset.h"
#include "platform/write_all.h"

namespace tpd {
namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, grey)
// in curses colour numbers.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short cursesColour(int pc) {
  if (pc < 0) return -1;
  short base = kPcToCurses[pc & 7];
  if (pc >= 8 && COLORS >= 16) base += 8;
  return base;
}

constexpr int kMinLines = 24, kMinCols = 80;
constexpr const char* kTooSmall = "The window must be at least 80x24";

// A handler of our own, so that curses installs none and resizes only when
// told (the window size is followed in followResize); unlike SIG_IGN it is
// not passed on to the programs started. It notes the change: a window
// shrunk and grown back before the size is looked at again ends at the size
// drawn for, with what the terminal showed cut or scrolled away meanwhile.
volatile std::sig_atomic_t g_windowChanged = 0;
void onWindowChange(int) { g_windowChanged = 1; }

// Set when the program goes on after a stop: curses' own stop handler (Ctrl-Z)
// draws back only text, not a picture, and after a SIGSTOP, which no handler
// sees, the shell has left its own terminal mode and its lines on the screen.
volatile std::sig_atomic_t g_continued = 0;
void onContinue(int) { g_continued = 1; }

}  // namespace

// Ask the terminal what pictures it can show before curses takes it over;
// what was typed meanwhile is the first input.
Terminal::Terminal(const TerminalType& type) : Terminal(type, askTerminal(STDIN_FILENO, STDOUT_FILENO)) {}

Terminal::Terminal(const TerminalType& type, TerminalAnswers answers)
    : keys_(STDIN_FILENO, std::move(answers.typed), [this] { followResize(); }),
      notice_(fallbackNotice(type)) {
  throwIfSignalled();  // one held during the questions: nothing is drawn
  graphics_ = answers.sixel ? Graphics::Sixel : answers.kitty ? Graphics::Kitty : Graphics::None;
  setSignalHandler(SIGWINCH, onWindowChange, SA_RESTART);
  setSignalHandler(SIGCONT, onContinue, SA_RESTART);
  // The size is the window's: LINES and COLUMNS in the environment, which
  // curses would take first, may be stale or meant for another program.
  use_env(FALSE);
  use_tioctl(TRUE);
  // newterm, unlike initscr, returns when the entry cannot be used.
  curses_ = type.used.empty() ? nullptr : newterm(type.used.c_str(), stdout, stdin);
  if (!curses_) throw ProgramEnd(ProgramEnd::Reason::Failure, "tpd: cannot use this terminal");
  active_ = true;
  lines_ = LINES;
  cols_ = COLS;
  if (LINES < kMinLines || COLS < kMinCols) {
    int lines = LINES, cols = COLS;
    restore();
    throw ProgramEnd(ProgramEnd::Reason::Failure,
                     "tpd: the terminal must be at least 80 columns by 24 rows (it is " +
                         std::to_string(cols) + "x" + std::to_string(lines) + ")");
  }
  // Keys are read from the descriptor (TerminalKeys), not through curses;
  // curses is not to peek at them either and cut a screen update short.
  typeahead(-1);
  cbreak();  // Ctrl-C stays a signal
  noecho();
  nonl();
  if (has_colors()) {
    start_color();
    use_default_colors();
    colours_ = true;
  }
}

Terminal::~Terminal() { restore(); }

void Terminal::restore() {
  if (!active_) return;
  if (pictureShown_ && graphics_ == Graphics::Kitty) {
    std::fflush(stdout);
    writeAll(STDOUT_FILENO, kittyDeleteAll());
  }
  endwin();
  delscreen(curses_);
  active_ = false;
  if (!notice_.empty()) std::fprintf(stderr, "%s\n", terminalLine(notice_).c_str());
}

short Terminal::pairFor(int fg, int bg) {
  // The terminal's own colours are pair 0: no colour change to send, and no
  // attribute reset after each refresh.
  if (fg < 0 && bg < 0) return 0;
  short& p = pairs_[fg + 1][bg + 1];
  if (p == 0 && nextPair_ < COLOR_PAIRS) {
    p = nextPair_++;
    init_pair(p, cursesColour(fg), cursesColour(bg));
  }
  return p;
}

// A shrink is often first seen while a key's echo is drawn, with more keys
// already on their way: each key waits here too, not only in the idle.
Key Terminal::readKey() {
  waitWhileTooSmall();
  return keys_.readKey();
}

// Called while no key comes; after a stop the whole window is drawn again
// in the program's terminal mode.
void Terminal::followResize() {
  if (!active_) return;
  const bool continued = g_continued != 0;
  g_continued = 0;
  if (continued) reset_prog_mode();
  if (sizeChanged() || continued) repaint();
  waitWhileTooSmall();
}

// A window too small holds the program here (keys stay unread in the
// terminal) until it is big enough, a terminating signal arrives or the
// terminal goes away.
void Terminal::waitWhileTooSmall() {
  if (!active_) return;
  while (tooSmall_ && pendingSignal() == 0) {
    pollfd p{STDIN_FILENO, 0, 0};
    if (poll(&p, 1, 100) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
    if (sizeChanged()) repaint();
  }
}

// Whether the window changed since it was drawn: its size against the one
// drawn for, or a change signalled meanwhile; curses follows a new size.
bool Terminal::sizeChanged() {
  const bool signalled = g_windowChanged != 0;
  g_windowChanged = 0;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return signalled;
  if (ws.ws_row == lines_ && ws.ws_col == cols_) return signalled;
  lines_ = ws.ws_row;
  cols_ = ws.ws_col;
  resizeterm(lines_, cols_);
  return true;
}

// The whole window again: the picture or the screen, or the one line.
void Terminal::repaint() {
  tooSmall_ = lines_ < kMinLines || cols_ < kMinCols;
  erase();
  clearok(curscr, TRUE);
  if (tooSmall_) {
    const int length = static_cast<int>(std::strlen(kTooSmall));
    mvaddnstr(lines_ / 2, std::max(0, (cols_ - length) / 2), kTooSmall, cols_);
    move(lines_ / 2, 0);
    refresh();
  } else if (pictureShown_ && picture_) {
    drawPicture();
  } else if (screen_) {
    drawScreen(*screen_);
  } else {
    refresh();
  }
}

void Terminal::putChar(int y, int x, char32_t ch, short pair) {
  wchar_t wc[2] = {static_cast<wchar_t>(showableInCell(ch)), 0};
  cchar_t cc;
  setcchar(&cc, wc, A_NORMAL, pair, nullptr);
  mvadd_wch(y, x, &cc);
}

void Terminal::present(const Screen& screen) {
  screen_ = &screen;
  if (!active_) return;
  // A resize not yet noticed: the whole window, not the changes.
  if (sizeChanged()) {
    repaint();
    return;
  }
  // While a schematic is shown the text screen stays behind it.
  if (pictureShown_ || tooSmall_) return;
  drawScreen(screen);
}

void Terminal::drawScreen(const Screen& screen) {
  const int width = screen.width();
  const int step = width == 40 ? 2 : 1;  // 40 columns as double-width cells
  const int rows = std::min(LINES, Screen::kScrollRows);  // row 25 is never written
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= width; ++c) {
      const Cell& cell = screen.cell(r, c);
      short pair = 0;
      if (colours_ && !screen.monochrome()) pair = pairFor(cell.fg, cell.bg);
      putChar(r - 1, (c - 1) * step, cell.ch, pair);
      if (step == 2) putChar(r - 1, (c - 1) * step + 1, U' ', pair);
    }
  }
  int col = std::min(screen.col(), width);
  move(std::min(screen.row(), rows) - 1, (col - 1) * step);
  refresh();
}

void Terminal::suspend() {
  if (!active_) return;
  def_prog_mode();
  endwin();
  // Ctrl-Z while the program runs stops it with us; curses' handler would
  // take the terminal back on the continue and draw our screen over it.
  stopPutAside_ = sigaction(SIGTSTP, nullptr, &cursesStop_) == 0 && cursesStop_.sa_handler != SIG_IGN &&
                  setSignalHandler(SIGTSTP, SIG_DFL, 0);
}

void Terminal::resume(const Screen& screen) {
  if (!active_) return;
  if (stopPutAside_) sigaction(SIGTSTP, &cursesStop_, nullptr);
  stopPutAside_ = false;
  reset_prog_mode();
  clearok(curscr, TRUE);
  present(screen);
}

void Terminal::drawText(const std::vector<std::string>& lines) {
  erase();
  int rows = std::min<int>(LINES, lines.size());
  for (int r = 0; r < rows; ++r) {
    int x = 0;
    for (char32_t ch : toU32(lines[r])) putChar(r, x++, ch, 0);
  }
  move(0, 0);
  refresh();
}

void Terminal::show(const Raster& raster) {
  if (!active_) return;
  pictureShown_ = true;
  picture_ = std::make_unique<Raster>(raster);
  if (tooSmall_) return;
  drawPicture();
}

void Terminal::drawPicture() {
  if (graphics_ == Graphics::None) {
    drawText(renderRasterAsText(*picture_));
    return;
  }
  if (graphics_ == Graphics::Kitty) writeAll(STDOUT_FILENO, kittyDeleteAll());
  erase();
  refresh();
  std::fflush(stdout);
  // The picture takes the whole text area: 80 columns by 24 rows of cells.
  std::string bytes = "\x1b[H" + (graphics_ == Graphics::Sixel ? encodeSixelPicture(*picture_)
                                                                 : encodeKittyPicture(*picture_));
  // Whole, through any signal: the restore must not land inside it.
  writeAll(STDOUT_FILENO, bytes);
}

void Terminal::hide() {
  if (!active_) return;
  if (pictureShown_ && graphics_ == Graphics::Kitty) writeAll(STDOUT_FILENO, kittyDeleteAll());
  pictureShown_ = false;
  picture_.reset();
  erase();
  clearok(curscr, TRUE);
}

}  // namespace tpd
