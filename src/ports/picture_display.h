// Where a finished raster is shown while the drawing waits for its key.
#pragma once

namespace tpd {

class Raster;

class PictureDisplay {
 public:
  virtual ~PictureDisplay() = default;
  virtual void show(const Raster& raster) = 0;  // before the key is awaited
  virtual void hide() = 0;                      // back to the text screen
};

}  // namespace tpd
