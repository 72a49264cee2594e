// The real terminal (ncursesw): renders the Screen, sending only what
// changed; reads keys one at a time without echo (TerminalKeys); shows
// schematics as a picture where the terminal can, as text elsewhere. The terminal is put
// back as it was on every way out (destructor, restore()).
#pragma once

#include <memory>

#include "diagrams/circuit_diagram.h"
#include "dialogue/console.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_query.h"

namespace tpd {

class Terminal : public KeySource, public Display, public PictureDisplay {
 public:
  // Throws ProgramEnd (failure) when the terminal is smaller than 80x24.
  Terminal();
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
  explicit Terminal(TerminalAnswers answers);
  void followResize();
  short pairFor(int fg, int bg);
  void drawText(const std::vector<std::string>& lines);

  TerminalKeys keys_;
  bool active_ = false;
  bool colours_ = false;
  Graphics graphics_ = Graphics::None;
  bool pictureShown_ = false;
  short nextPair_ = 1;
  short pairs_[18][18] = {};
};

}  // namespace tpd
