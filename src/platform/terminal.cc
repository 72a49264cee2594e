#include "platform/terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "dialogue/program_end.h"
#include "platform/picture.h"
#include "platform/signals.h"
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

}  // namespace

// Ask the terminal what pictures it can show before curses takes it over;
// what was typed meanwhile is the first input.
Terminal::Terminal() : Terminal(askTerminal(STDIN_FILENO, STDOUT_FILENO)) {}

Terminal::Terminal(TerminalAnswers answers)
    : keys_(STDIN_FILENO, std::move(answers.typed), [this] { followResize(); }) {
  graphics_ = answers.sixel ? Graphics::Sixel : answers.kitty ? Graphics::Kitty : Graphics::None;
  if (!initscr()) throw ProgramEnd(ProgramEnd::Reason::Failure, "tpd: cannot use this terminal");
  active_ = true;
  if (LINES < 24 || COLS < 80) {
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
  active_ = false;
}

short Terminal::pairFor(int fg, int bg) {
  short& p = pairs_[fg + 1][bg + 1];
  if (p == 0 && nextPair_ < COLOR_PAIRS) {
    p = nextPair_++;
    init_pair(p, cursesColour(fg), cursesColour(bg));
  }
  return p;
}

Key Terminal::readKey() { return keys_.readKey(); }

void Terminal::followResize() {
  winsize ws{};
  if (!active_ || ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || !is_term_resized(ws.ws_row, ws.ws_col)) return;
  resizeterm(ws.ws_row, ws.ws_col);
  clearok(curscr, TRUE);
  refresh();
}

void Terminal::present(const Screen& screen) {
  // While a schematic is shown the text screen stays behind it.
  if (!active_ || pictureShown_) return;
  const int width = screen.width();
  const int step = width == 40 ? 2 : 1;  // 40 columns as double-width cells
  const int rows = std::min(LINES, Screen::kScrollRows);  // row 25 is never written
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= width; ++c) {
      const Cell& cell = screen.cell(r, c);
      attr_t attr = A_NORMAL;
      short pair = 0;
      if (colours_ && !screen.monochrome()) pair = pairFor(cell.fg, cell.bg);
      wchar_t wc[2] = {static_cast<wchar_t>(cell.ch), 0};
      cchar_t cc;
      setcchar(&cc, wc, attr, pair, nullptr);
      mvadd_wch(r - 1, (c - 1) * step, &cc);
      if (step == 2) {
        wchar_t blank[2] = {L' ', 0};
        setcchar(&cc, blank, attr, pair, nullptr);
        mvadd_wch(r - 1, (c - 1) * step + 1, &cc);
      }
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
}

void Terminal::resume(const Screen& screen) {
  if (!active_) return;
  reset_prog_mode();
  clearok(curscr, TRUE);
  present(screen);
}

void Terminal::drawText(const std::vector<std::string>& lines) {
  erase();
  int rows = std::min<int>(LINES, lines.size());
  for (int r = 0; r < rows; ++r) mvaddstr(r, 0, lines[r].c_str());
  move(0, 0);
  refresh();
}

void Terminal::show(const Raster& raster) {
  if (!active_) return;
  pictureShown_ = true;
  if (graphics_ == Graphics::None) {
    drawText(renderRasterAsText(raster));
    return;
  }
  erase();
  refresh();
  std::fflush(stdout);
  // The picture takes the whole text area: 80 columns by 24 rows of cells.
  std::string bytes = "\x1b[H" + (graphics_ == Graphics::Sixel ? encodeSixelPicture(raster)
                                                                 : encodeKittyPicture(raster));
  // Whole, through any signal: the restore must not land inside it.
  writeAll(STDOUT_FILENO, bytes);
}

void Terminal::hide() {
  if (!active_) return;
  if (pictureShown_ && graphics_ == Graphics::Kitty) writeAll(STDOUT_FILENO, kittyDeleteAll());
  pictureShown_ = false;
  erase();
  clearok(curscr, TRUE);
}

}  // namespace tpd
