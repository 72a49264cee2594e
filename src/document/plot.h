// A waveform plot of the simulation check: one curve over time in a box
// with its grid, the ticks of both axes, the scale per division stated, the
// zero line where zero lies in the range, horizontal levels (the target,
// the mean) and a legend naming every line. The document's figures and
// tpd-verify's PNG files are drawn by this one code.
#pragma once

#include <string>
#include <vector>

#include "document/drawing.h"

namespace tpd {

struct PlotLevel {
  enum class Kind { Target, Mean };
  Kind kind;
  double value;
  std::string label;  // for the legend, e.g. "Iн = 88 А"
};

struct Plot {
  std::string quantity;     // the axis's quantity, e.g. "i"
  std::string unit;         // e.g. "А"
  std::string curveLabel;   // for the legend, e.g. "ток якоря"
  std::vector<double> t, y; // time in seconds, values
  std::vector<PlotLevel> levels;
  bool settled = true;      // false: the operating point was not reached
};

// The label a plot of a point not reached carries.
inline constexpr const char* kNotSettled = "режим не установился";

// Draws the plot into the box (x, y, w, h) (in points):
// the legend along the top, the axes' labels inside the box. Nothing but
// the legend when the curve has fewer than two samples.
void drawPlot(Drawing& d, const Plot& plot, double x, double y, double w, double h);

// A step of 1, 2 or 5 times a power of ten giving about `count` intervals
// of `span`.
double niceStep(double span, int count);

// Plots one above the other under a heading, as a PNG of width x height
// pixels; empty on failure. Drawn by cairo: native builds only.
std::string plotsPng(const std::string& heading, const std::vector<Plot>& plots, int width, int height);

}  // namespace tpd
