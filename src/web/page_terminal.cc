#include "web/page_terminal.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <emscripten.h>
#include <wchar.h>

#include "diagrams/png_encoder.h"
#include "diagrams/raster_text.h"

// The page side of these calls is web/page/bridge.js (window.tpdPage).
// The next input event's text as it came (a key, a key's escape sequence, a
// paste): the page decides nothing about it.
EM_ASYNC_JS(char*, tpd_page_next_input, (), {
  const text = await window.tpdPage.nextInput();
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, tpd_page_write, (const char* bytes), { window.tpdPage.write(UTF8ToString(bytes)); });
EM_JS(void, tpd_page_columns, (int columns), { window.tpdPage.setColumns(columns); });
EM_JS(void, tpd_page_transcript, (const char* bytes, int length),
      { window.tpdPage.addTranscript(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, tpd_page_show_picture, (const char* png, int length),
      { window.tpdPage.showPicture(HEAPU8.slice(png, png + length)); });
EM_JS(void, tpd_page_hide_picture, (), { window.tpdPage.hidePicture(); });

namespace tpd {
namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, grey) in
// ANSI colour numbers.
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string sgrText(int fg, int bg, bool mono) {
  if (mono) return "\x1b[0m";
  auto part = [](int pc, int normal, int bright) {
    if (pc < 0) return std::to_string(normal + 9);
    return std::to_string((pc >= 8 ? bright : normal) + kPcToAnsi[pc & 7]);
  };
  return "\x1b[0;" + part(fg, 30, 90) + ";" + part(bg, 40, 100) + "m";
}

// The colours of a cell, -1 (the terminal's own) or 0-15: each text made
// once, not again for every row of every key.
const std::string& sgr(int fg, int bg, bool mono) {
  static std::string made[2][17][17], other;
  if (fg < -1 || fg > 15 || bg < -1 || bg > 15) return other = sgrText(fg, bg, mono);
  std::string& text = made[mono][fg + 1][bg + 1];
  if (text.empty()) text = sgrText(fg, bg, mono);
  return text;
}

// One character as UTF-8 (a valid one: the cells hold characters) at
// `out`; gives the end of it.
char* putUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The most one cell takes: a colour change ("\x1b[0;97;107m") and a
// character of four bytes.
constexpr std::size_t kMostPerCell = 11 + 4;

// What the terminal is sent to show the screen rows that differ from
// `shown` (updated), with the cursor placed last. Rows are 40 or 80 cells;
// colours as SGR of the PC palette, none in the monochrome form.
std::string screenUpdate(const Screen& screen, std::vector<std::string>& shown) {
  shown.resize(Screen::kScrollRows);
  std::string out;
  // Each row is written into room made for it beforehand: a call of the
  // string's own for each of the 1920 cells is, in the browser, a call out
  // through the exceptions' trampoline, and the screen is drawn for every key.
  std::string row(static_cast<std::size_t>(screen.width()) * kMostPerCell, '\0');
  // Row 25 is never written, as on the PC.
  for (int r = 1; r <= Screen::kScrollRows; ++r) {
    char* at = row.data();
    int fg = 0, bg = 0;
    for (int c = 1; c <= screen.width(); ++c) {
      const Cell& cell = screen.cell(r, c);
      if (c == 1 || cell.fg != fg || cell.bg != bg) {
        fg = cell.fg;
        bg = cell.bg;
        const std::string& colours = sgr(fg, bg, screen.monochrome());
        at = std::copy(colours.begin(), colours.end(), at);
      }
      // One cell, one column: a control character would be a command to the
      // terminal, a wide or combining one would shift the rest of the row.
      char32_t ch = cell.ch;
      if (ch >= 0x20 && ch < 0x7F) {
        *at++ = static_cast<char>(ch);  // most cells: no lookup, no conversion
        continue;
      }
      if (wcwidth(static_cast<wchar_t>(ch)) != 1) ch = U'\uFFFD';
      at = putUtf8(at, ch);
    }
    const std::string_view drawn(row.data(), static_cast<std::size_t>(at - row.data()));
    if (drawn == shown[r - 1]) continue;
    shown[r - 1] = drawn;
    out += "\x1b[" + std::to_string(r) + ";1H";
    out += drawn;
  }
  const int col = std::min(screen.col(), screen.width());
  out += "\x1b[" + std::to_string(std::min(screen.row(), Screen::kScrollRows)) + ";" +
         std::to_string(col) + "H";
  return out;
}

}  // namespace

Key PageTerminal::readKey() {
  flush();
  for (;;) {
    if (std::optional<Key> key = keys_.next()) return *key;
    char* text = tpd_page_next_input();
    keys_.add(text);
    std::free(text);
  }
}

void PageTerminal::cleared(const Screen& s) {
  screen_ = &s;
  transcript_.cleared(s);
}
void PageTerminal::moved(int fromRow, int fromCol, int toRow, int toCol) {
  transcript_.moved(fromRow, fromCol, toRow, toCol);
}
void PageTerminal::wrote(std::u32string_view text) { transcript_.wrote(text); }
void PageTerminal::lineEnded() {
  transcript_.lineEnded();
  if (screen_) render(*screen_);
}
void PageTerminal::erasedBack() { transcript_.erasedBack(); }

void PageTerminal::present(const Screen& screen) {
  screen_ = &screen;
  render(screen);
}

void PageTerminal::render(const Screen& screen) {
  std::string update;
  if (screen.width() != shownWidth_) {
    // The page resizes only once what it was sent before is drawn; then
    // everything is drawn again on a cleared screen, so nothing drawn at the
    // old width (row 25 either) stays.
    shownWidth_ = screen.width();
    shownRows_.clear();
    tpd_page_columns(shownWidth_);
    update = "\x1b[0m\x1b[2J";
  }
  update += screenUpdate(screen, shownRows_);
  tpd_page_write(update.c_str());
}

void PageTerminal::suspend() { flush(); }

void PageTerminal::resume(const Screen& screen) {
  shownRows_.clear();  // whatever ran meanwhile may have written anywhere
  tpd_page_write("\x1b[0m\x1b[2J");
  present(screen);
}

void PageTerminal::show(const Raster& raster) {
  // The stream form writes the schematic as text: so does the transcript.
  for (const std::string& line : renderRasterAsText(raster)) text_ += line + '\n';
  const std::string png = encodePng(raster, false);
  tpd_page_show_picture(png.data(), static_cast<int>(png.size()));
}

void PageTerminal::hide() { tpd_page_hide_picture(); }

void PageTerminal::flush() {
  if (text_.empty()) return;
  tpd_page_transcript(text_.data(), static_cast<int>(text_.size()));
  text_.clear();
}

}  // namespace tpd
