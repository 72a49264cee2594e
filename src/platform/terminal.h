// The real terminal (ncursesw): renders the Screen, sending only what
// changed; reads keys one at a time without echo (TerminalKeys); shows
// schematics as a picture where the terminal can, as text elsewhere. The terminal is put
// back as it was on every way out (destructor, restore()).
//
// A resized window is drawn again in whole from the Screen (or the picture
// that is shown); while it is smaller than 80x24 it shows one line saying
// so, and typed keys wait in the terminal until it is big enough again.
#pragma once

#include <csignal>
#include <memory>
#include <string>

#include "diagrams/raster.h"
#include "dialogue/console.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_query.h"
#include "platform/terminal_type.h"
#include "ports/picture_display.h"

struct screen;

namespace tpd {

class Terminal : public KeySource, public Display, public PictureDisplay {
 public:
  // Draws with type.used. Throws ProgramEnd (failure) when the terminal is
  // smaller than 80x24 or the entry cannot be loaded.
  explicit Terminal(const TerminalType& type);
  ~Terminal() override;

  void restore();  // idempotent

  Key readKey() override;

  void present(const Screen&) override;
  void suspend() override;
  void resume(const Screen&) override;

  void show(const Raster& raster) override;
  void hide() override;

 private:
  enum class Graphics { None, Sixel, Kitty };
  Terminal(const TerminalType& type, TerminalAnswers answers);
  void followResize();
  void waitWhileTooSmall();
  bool sizeChanged();
  void repaint();
  void drawScreen(const Screen& screen);
  void drawPicture();
  void putChar(int y, int x, char32_t ch, short pair);
  short pairFor(int fg, int bg);
  void drawText(const std::vector<std::string>& lines);

  TerminalKeys keys_;
  ::screen* curses_ = nullptr;
  std::string notice_;  // said on standard error once the terminal is restored
  bool active_ = false;
  int lines_ = 0, cols_ = 0;  // the size drawn for
  bool tooSmall_ = false;
  const Screen* screen_ = nullptr;  // the last one presented, drawn again on a resize
  std::unique_ptr<Raster> picture_;  // the schematic shown, drawn again on a resize
  bool colours_ = false;
  Graphics graphics_ = Graphics::None;
  bool pictureShown_ = false;
  struct sigaction cursesStop_{};  // curses' Ctrl-Z handler, put aside while a program runs
  bool stopPutAside_ = false;
  short nextPair_ = 1;
  short pairs_[18][18] = {};
};

}  // namespace tpd
