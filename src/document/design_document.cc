/*
 * Lays out the design document as an A4 PDF through one cairo context, from top to bottom. The
 * title block, the schematic and the report lines follow one another, and the check's text and
 * plots begin on a fresh page. A y coordinate is carried from step to step, and each loop asks for
 * a new page when its next item would pass the bottom of the type area. Font, size and colour
 * belong to the context, so what one helper sets stays in force until another changes it. The PDF
 * bytes gather in a string, which is returned once the drawing has been finished.
 */
#include "document/design_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "diagrams/drawings.h"
#include "dialogue/circuit_list.h"
#include "document/cairo_output.h"
#include "document/report_lines.h"
#include "document/schematic_vector.h"

namespace tpd {

namespace {

// A4 in points, and the type area.
constexpr double kPageWidth = 595.276, kPageHeight = 841.89;
// Edges in page coordinates, with y growing downwards; the type area is 499.276 points wide and
// 745.89 high.
constexpr double kLeft = 56.0, kRight = kPageWidth - 40.0, kTop = 48.0, kBottom = kPageHeight - 48.0;
constexpr double kTextWidth = kRight - kLeft;

constexpr double kReportSize = 9.0, kReportLeading = 10.6;
constexpr const char* kMono = "DejaVu Sans Mono";
constexpr Colour kBlack{0, 0, 0}, kWhite{1, 1, 1};

void setMono(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, kMono, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// One line of text with its baseline at y.
void textAt(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// The advance, not the inked width, measured in the font now selected: setMono must come first
// with the size the text will be drawn in.
double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// Leaves black and its own line width set in the context; the stroke is centred on the edge, so
// half of it lies outside the box.
void frame(cairo_t* cr, double x, double y, double w, double h, double width = 0.8) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, width);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
}

// The pages in order, each numbered at its foot.
class Pages {
 public:
  explicit Pages(cairo_t* cr) : cr_(cr) {}
  // The number must be drawn before cairo_show_page, which ends the page. The last page is never
  // followed by next(), so finish() has to be called once to number it.
  void next() {
    footer();
    cairo_show_page(cr_);
    ++page_;
  }
  void finish() { footer(); }

 private:
  void footer() {
    setMono(cr_, 7.0);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    const std::string n = std::to_string(page_);
    textAt(cr_, kRight - textWidth(cr_, n), kBottom + 24.0, n);
  }
  cairo_t* cr_;
  int page_ = 1;
};

// The circuit's name and the date in a frame; returns the y below it.
double titleBlock(cairo_t* cr, const std::vector<std::string_view>& name, const std::string& date) {
  const double size = 10.5, leading = 14.0;
  // One more line for the date: a name of two lines makes 10 + 14 * 3 = 52 points of height.
  const int lines = static_cast<int>(name.size()) + 1;
  const double height = 10.0 + leading * lines;
  frame(cr, kLeft, kTop, kTextWidth, height, 1.2);
  setMono(cr, size, true);
  double y = kTop + 4.0 + leading;
  for (std::string_view line : name) {
    textAt(cr, kLeft + 8.0, y, std::string(line));
    y += leading;
  }
  setMono(cr, size);
  textAt(cr, kLeft + 8.0, y, date);
  return kTop + height;
}

// A step of 1, 2 or 5 times a power of ten giving about `count` intervals.
double niceStep(double span, int count) {
  // A span of 7 in 5 intervals gives raw 1.4 and power 1, so 2 is the first multiple that reaches
  // it. The span must be above zero, or the logarithm has no finite value.
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  // Reached only if rounding in the logarithm leaves even ten times the power just below raw.
  return 10.0 * power;
}

std::string tickText(double v, double step) {
  char buf[32];
  // As many decimals as the step needs: 0.5 gives 1, 0.02 gives 2. The 1e-9 keeps a logarithm that
  // rounds slightly above a whole number from adding a digit.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  // A sum of steps that should reach zero may end at something like -1e-17; it is printed as plain
  // zero, not as "-0.0".
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6), std::fabs(v) < step * 1e-6 ? 0.0 : v);
  return buf;
}

// A curve over time in a box, with its axes, ticks, labels and target line.
void drawPlot(cairo_t* cr, const DocumentPlot& plot, double x, double y, double w, double h) {
  const double left = x + 52.0, right = x + w - 8.0, top = y + 18.0, bottom = y + h - 30.0;
  setMono(cr, 8.5, true);
  cairo_set_source_rgb(cr, 0, 0, 0);
  textAt(cr, x, y + 10.0, plot.title);
  // Only the title remains for such a plot. The test also protects the code below, which
  // dereferences the first and last sample and the extremes.
  if (plot.t.size() < 2 || plot.t.size() != plot.y.size()) return;

  // In ms; the window's first sample lies just after its start, which the
  // axis shows as 0.
  const double first = plot.t.front() * 1000.0, t1 = plot.t.back() * 1000.0;
  const double t0 = first >= 0.0 && first < 0.05 * t1 ? 0.0 : first;
  double y0 = *std::min_element(plot.y.begin(), plot.y.end());
  double y1 = *std::max_element(plot.y.begin(), plot.y.end());
  // The range takes in the target, so the dashed line stays inside the box even when the curve
  // never reaches it.
  if (plot.target) {
    y0 = std::min(y0, *plot.target);
    y1 = std::max(y1, *plot.target);
  }
  // Written as a negation so that a NaN time is turned away as well as an empty or backward
  // window.
  if (!(t1 > t0) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  // A flat curve has no span to divide by, so it gets one unit on either side: a constant 3 is
  // shown between 2 and 4.
  if (y1 - y0 < 1e-9 * std::max(1.0, std::fabs(y1))) {
    y0 -= 1.0;
    y1 += 1.0;
  }
  const double yStep = niceStep(y1 - y0, 5);
  // Both ends move outwards to multiples of the step, so the box begins and ends on a grid line:
  // -0.3 to 1.9 has step 0.5 and becomes -0.5 to 2.
  y0 = std::floor(y0 / yStep) * yStep;
  y1 = std::ceil(y1 / yStep) * yStep;
  const double tStep = niceStep(t1 - t0, 8);
  auto px = [&](double t) { return left + (t - t0) / (t1 - t0) * (right - left); };
  // Subtracted from bottom because y grows downwards on the page: y0 lands on the bottom edge and
  // y1 on the top.
  auto py = [&](double v) { return bottom - (v - y0) / (y1 - y0) * (bottom - top); };

  // Grid and ticks.
  setMono(cr, 7.0);
  cairo_set_line_width(cr, 0.3);
  // The small allowance keeps the top line when the repeated additions end just above y1.
  for (double v = y0; v <= y1 + yStep * 1e-6; v += yStep) {
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_move_to(cr, left, py(v));
    cairo_line_to(cr, right, py(v));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const std::string s = tickText(v, yStep);
    textAt(cr, left - 4.0 - textWidth(cr, s), py(v) + 2.5, s);
  }
  // The time axis is not widened, so ticks start at the first multiple of the step at or after t0.
  for (double t = std::ceil(t0 / tStep) * tStep; t <= t1 + tStep * 1e-6; t += tStep) {
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_move_to(cr, px(t), top);
    cairo_line_to(cr, px(t), bottom);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const std::string s = tickText(t, tStep);
    textAt(cr, px(t) - textWidth(cr, s) / 2.0, bottom + 10.0, s);
  }
  frame(cr, left, top, right - left, bottom - top, 0.6);
  textAt(cr, right - textWidth(cr, "t, мс"), bottom + 21.0, "t, мс");
  cairo_save(cr);
  // Rotated by a quarter turn the text runs upwards, so it starts half its width below the middle
  // of the box.
  cairo_move_to(cr, x + 8.0, (top + bottom) / 2.0 + textWidth(cr, plot.yLabel) / 2.0);
  cairo_rotate(cr, -M_PI / 2.0);
  cairo_show_text(cr, plot.yLabel.c_str());
  cairo_restore(cr);

  // The clip can only be undone by the matching restore; without it the label above the frame
  // would be cut away.
  cairo_save(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_clip(cr);
  if (plot.target) {
    const double dash[] = {4.0, 2.5};
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_set_source_rgb(cr, 0.8, 0.0, 0.0);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, left, py(*plot.target));
    cairo_line_to(cr, right, py(*plot.target));
    cairo_stroke(cr);
    // The dash is part of the context's state and would otherwise carry over to the curve.
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
  // At most two points per horizontal step of a tenth of a point: the
  // lowest and the highest, so that no peak is lost and the file stays small.
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.6);
  cairo_set_line_width(cr, 0.7);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Four buckets to a point of width: a box 439.276 points wide gets 1757.
  const int buckets = static_cast<int>((right - left) * 4.0);
  std::size_t i = 0;
  bool started = false;
  for (int b = 0; b < buckets && i < plot.t.size(); ++b) {
    const double bucketEnd = t0 + (t1 - t0) * (b + 1) / buckets;
    std::size_t lo = i, hi = i, bucketStart = i;
    // Samples are consumed in stored order, so the times must rise. The last bucket takes all that
    // is left, so rounding in bucketEnd cannot drop the final sample.
    while (i < plot.t.size() && (plot.t[i] * 1000.0 <= bucketEnd || b == buckets - 1)) {
      if (plot.y[i] < plot.y[lo]) lo = i;
      if (plot.y[i] > plot.y[hi]) hi = i;
      ++i;
    }
    // An empty bucket adds nothing; the next line segment simply spans it.
    if (i == bucketStart) continue;
    // The extremes are joined in order of time, so the curve does not run backwards. A bucket with
    // a single sample gives the same point twice, which does not alter the line.
    for (std::size_t k : {std::min(lo, hi), std::max(lo, hi)}) {
      const double X = px(plot.t[k] * 1000.0), Y = py(plot.y[k]);
      if (started) cairo_line_to(cr, X, Y);
      else cairo_move_to(cr, X, Y);
      started = true;
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  if (plot.target && !plot.targetLabel.empty()) {
    setMono(cr, 7.0);
    cairo_set_source_rgb(cr, 0.8, 0.0, 0.0);
    // Above the frame, where no curve runs: a dash and the target's name.
    const double labelWidth = textWidth(cr, plot.targetLabel);
    textAt(cr, right - labelWidth, top - 4.0, plot.targetLabel);
    const double dash[] = {4.0, 2.5};
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, right - labelWidth - 22.0, top - 6.5);
    cairo_line_to(cr, right - labelWidth - 4.0, top - 6.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
}

void checkPages(cairo_t* cr, Pages& pages, const DocumentCheck& check) {
  pages.next();
  double y = kTop + 10.0;
  setMono(cr, kReportSize);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const std::string& line : check.verdictLines) {
    if (y > kBottom) {
      pages.next();
      // The footer has left the font at 7 points; the black it sets is already the colour wanted
      // here.
      setMono(cr, kReportSize);
      y = kTop + 10.0;
    }
    textAt(cr, kLeft, y, line);
    y += kReportLeading;
  }
  const double plotHeight = 170.0;
  y += 14.0;
  for (const DocumentPlot& plot : check.plots) {
    // A plot is never split. From the top of a page four fit: the fourth ends at 776, and a fifth
    // would end at 962.
    if (y + plotHeight > kBottom) {
      pages.next();
      y = kTop;
    }
    drawPlot(cr, plot, kLeft, y, kTextWidth, plotHeight);
    y += plotHeight + 16.0;
  }
}

}  // namespace

std::string documentDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The date takes ten characters and a terminating zero.
  char buf[16];
  std::strftime(buf, sizeof buf, "%d.%m.%Y", &local);
  return buf;
}

std::string designDocumentPdf(const DesignState& state, const DocumentContent& content) {
  // The surface writes into this string through its address, so it must outlive the surface.
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &out, kPageWidth, kPageHeight);
  const int circuit = circuitForCode(state.C);
  const std::vector<std::string_view> name = circuitListName(circuit);
  std::string title;
  for (std::string_view line : name) {
    // Indented name lines become one title: "  AB" and "  CD" give "AB CD", and blank lines are
    // skipped.
    std::size_t from = line.find_first_not_of(' ');
    if (from == std::string_view::npos) continue;
    if (!title.empty()) title += ' ';
    title += line.substr(from);
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tpd-report");
  cairo_t* cr = cairo_create(surface);
  Pages pages(cr);

  double y = titleBlock(cr, name, content.date) + 12.0;
  const double schematicHeight = kTextWidth * 0.75;
  // For a number outside the list nothing is drawn and y stays, so the report begins right below
  // the title block.
  if (drawSchematic(cr, circuit, kLeft, y, kTextWidth, kBlack, kWhite)) {
    frame(cr, kLeft, y, kTextWidth, schematicHeight);
    y += schematicHeight + 20.0;
  }

  setMono(cr, kReportSize);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const std::string& line : reportLines(state)) {
    // y is a baseline, so a line may still stand exactly on the bottom edge.
    if (y > kBottom) {
      pages.next();
      setMono(cr, kReportSize);
      cairo_set_source_rgb(cr, 0, 0, 0);
      y = kTop + 10.0;
    }
    textAt(cr, kLeft, y, line);
    y += kReportLeading;
  }
  if (content.check) checkPages(cr, pages, *content.check);
  pages.finish();

  // The surface must be finished before the string is read, since cairo writes the end of the PDF
  // only then.
  return finishDrawing(cr, surface) ? out : std::string();
}

}  // namespace tpd
