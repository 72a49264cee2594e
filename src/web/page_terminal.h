// The screen of the page: keys from the page's keyboard, the Screen drawn
// into its xterm.js terminal, schematics on a canvas over it. It also keeps
// the transcript that the stream form would have written for the same keys,
// for window.tpd.transcript().
#pragma once

#include <string>
#include <vector>

#include "dialogue/console.h"
#include "dialogue/transcript.h"
#include "dialogue/typed_keys.h"
#include "ports/picture_display.h"

namespace tpd {

class PageTerminal : public KeySource, public Display, public PictureDisplay {
 public:
  // Waits (through Asyncify) until the page has a key.
  Key readKey() override;

  void cleared(const Screen&) override;
  void moved(int fromRow, int fromCol, int toRow, int toCol) override;
  void wrote(std::u32string_view text) override;
  void lineEnded() override;
  void erasedBack() override;
  void present(const Screen& screen) override;
  void suspend() override;
  void resume(const Screen& screen) override;

  void show(const Raster& raster) override;
  void hide() override;

  // Hands the transcript written so far to the page.
  void flush();

 private:
  void render(const Screen& screen);

  ChunkKeys keys_;  // what the page's keyboard sent, decoded as every edition decodes it
  std::string text_;  // of the transcript, not yet handed to the page
  Transcript transcript_{text_};

  // The console's screen, from the first event of a run on: it lives as long
  // as the run. Lines are shown as they end, not only when a key is awaited,
  // so the last lines of a run (the report's line) are on the page too.
  const Screen* screen_ = nullptr;
  std::vector<std::string> shownRows_;  // as last sent to the terminal
  int shownWidth_ = 0;
};

}  // namespace tpd
