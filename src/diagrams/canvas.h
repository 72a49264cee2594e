// DiagramCanvas: the drawing surface of the schematics. Path strings,
// elliptical arcs and circles, straight lines and 8x8 cell labels drawn
// through a CanvasSink (a Raster's pixels, or vector elements), inside a
// frame that takes the screen over from the console and gives it back.
#pragma once

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "diagrams/canvas_sink.h"
#include "diagrams/raster.h"

namespace tpd {

class Console;
class PictureDisplay;

class DiagramCanvas {
 public:
  // Drawing into a raster alone: the frame operations touch nothing else.
  explicit DiagramCanvas(Raster& raster);
  // Drawing into any sink alone.
  explicit DiagramCanvas(CanvasSink& sink);
  // The full frame: the console's text screen and a picture display.
  DiagramCanvas(Raster& raster, Console& console, PictureDisplay& pictures);

  // Clears the console's text screen, empties the raster; pen at (0, 0),
  // text position at row 1, column 1.
  void beginDrawing();

  // The path language: U D L R E F G H n (relative), M x,y (absolute); prefix
  // B moves without drawing, N draws and puts the pen back, both together do
  // nothing. Case and blanks do not matter. Anything else is skipped; an
  // omitted number counts as 0, a sign in front of a number is honoured, and
  // numbers and pen coordinates saturate far outside the raster.
  void drawPath(std::string_view path);

  // Ellipse of horizontal radius r and vertical radius r * 107/256; the point
  // at angle t is (cx + r cos t, cy - 107/256 r sin t). The arc runs counter-
  // clockwise on screen from start to end, both end points lit; an end below
  // the start passes through angle 0. Non-finite arguments draw nothing.
  // Arcs, circles and lines leave the pen where it was.
  void drawArc(float cx, float cy, float r, float start, float end);
  void drawCircle(float cx, float cy, float r);
  // A circle that marks a junction of wires (a filled dot in vector graphics).
  void drawJunction(float cx, float cy, float r);
  void drawLine(float x1, float y1, float x2, float y2);

  // UTF-8 text, one character per 8x8 cell from (row, column) to the right;
  // each cell is replaced whole. Afterwards the text position is column 1 of
  // the next row (it stays on row 25 at the bottom); the overload without a
  // position writes there.
  void putLabel(int row, int column, std::string_view text);
  void putLabel(std::string_view text);

  // Shows the raster and waits for any key, which is thrown away.
  void waitKey();
  // Back to the text screen; with colourOff set the text screen turns monochrome.
  void endDrawing(bool colourOff);

  using Point = CanvasPoint;
  Point pen() const { return pen_; }

 private:
  // Fills arc_ with the ellipse and its point chain; false when the centre
  // or the radius is NaN.
  bool ellipse(float cx, float cy, float r, float start, float sweep, float end);

  std::unique_ptr<CanvasSink> ownSink_;  // the raster's, when drawing into one
  CanvasSink& sink_;
  Raster* raster_ = nullptr;             // shown by waitKey
  Console* console_ = nullptr;
  PictureDisplay* pictures_ = nullptr;
  CanvasArc arc_{};  // reused, so that its chain keeps its storage
  // The last ellipse's size and angles and its points' offsets from the
  // centre, y upwards. Compared as values: NaN, the size before the first,
  // equals nothing (and never comes with an ellipse).
  struct Shape {
    float r, start, sweep, end;
    bool operator==(const Shape&) const = default;
  };
  Shape shape_{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
  std::vector<Point> offsets_;
  Point pen_{0, 0};
  int textRow_ = 1;
};

}  // namespace tpd
