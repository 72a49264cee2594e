// RasterSink: the canvas primitives as pixels of a Raster, labels in the
// 8x8 console font.
#pragma once

#include "diagrams/canvas_sink.h"
#include "diagrams/raster.h"

namespace tpd {

class RasterSink : public CanvasSink {
 public:
  explicit RasterSink(Raster& raster) : raster_(raster) {}

  void clear() override;
  void line(CanvasPoint from, CanvasPoint to) override;
  void arc(const CanvasArc& arc) override;
  void cell(int row, int column, char32_t ch) override;

  Raster& raster() { return raster_; }

 private:
  Raster& raster_;
};

}  // namespace tpd
