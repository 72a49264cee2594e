// The document's drawing: what its sheets, tables and plots are made of,
// in points from the sheet's top-left corner. One layout draws through it
// into our PDF writer, into cairo (the plots' PNG) and into our SVG writer
// (the page), so that all show the same thing in the same place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/font_metrics.h"

namespace tpd {

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;
};
inline constexpr Rgb kBlackInk{0.0, 0.0, 0.0}, kWhitePaper{1.0, 1.0, 1.0};

struct Pen {
  double width = 0.5;
  Rgb colour = kBlackInk;
  std::vector<double> dash;  // on, off, ... lengths; empty: solid
  bool squareCap = false;    // the ends covered by half the width
  bool roundJoin = false;
};

struct PagePoint {
  double x, y;
};

class Drawing {
 public:
  virtual ~Drawing() = default;

  // One line of text, its baseline starting at (x, y); `upward` turns it a
  // quarter to the left about that point (an axis's label).
  virtual void text(double x, double y, std::string_view utf8, Font font, double size, Rgb colour = kBlackInk,
                    bool upward = false) = 0;
  virtual void polyline(const std::vector<PagePoint>& points, const Pen& pen) = 0;
  virtual void strokeRect(double x, double y, double w, double h, const Pen& pen) = 0;
  virtual void fillRect(double x, double y, double w, double h, Rgb colour) = 0;
  // Circuit 0..8 black on white in the box (x, y) - (x + width, y + width * 3 / 4).
  virtual void schematic(int circuit, double x, double y, double width) = 0;
  // What follows, up to the matching endClip, is cut to the box.
  virtual void beginClip(double x, double y, double w, double h) = 0;
  virtual void endClip() = 0;

  void line(double x0, double y0, double x1, double y1, const Pen& pen) { polyline({{x0, y0}, {x1, y1}}, pen); }
};

}  // namespace tpd
