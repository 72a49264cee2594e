// The document's drawing as SVG text, with no graphics library: one sheet
// at a time, in points (an A4 viewBox), text as <text> elements in the
// named DejaVu families so that a page can search, copy and print it.
#pragma once

#include <string>

#include "document/drawing.h"

namespace tpd {

class SvgDrawing : public Drawing {
 public:
  // A drawing of width x height points (shown as millimetres of paper).
  SvgDrawing(double width, double height, std::string title);

  void text(double x, double y, std::string_view utf8, Font font, double size, Rgb colour,
            bool upward) override;
  void polyline(const std::vector<PagePoint>& points, const Pen& pen) override;
  void strokeRect(double x, double y, double w, double h, const Pen& pen) override;
  void fillRect(double x, double y, double w, double h, Rgb colour) override;
  void schematic(int circuit, double x, double y, double width) override;
  void beginClip(double x, double y, double w, double h) override;
  void endClip() override;

  // The whole SVG document (open clips closed).
  std::string document() const;

 private:
  double width_, height_;
  std::string title_, body_;
  int clips_ = 0, open_ = 0;
};

// A number as SVG takes it: at most two decimals, no trailing zeros.
std::string svgNumber(double v);

// Text for an SVG element or attribute: the five characters XML reserves
// escaped, characters XML cannot hold left out.
std::string svgText(std::string_view utf8);

}  // namespace tpd
