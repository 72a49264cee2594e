#include "diagrams/canvas.h"

#include <algorithm>
#include <cmath>

#include "diagrams/circuit_diagram.h"
#include "diagrams/raster_sink.h"
#include "dialogue/console.h"

namespace tpd {

namespace {

using Point = DiagramCanvas::Point;

constexpr float kTwoPi = 6.2831853f;
constexpr float kVerticalRatio = 107.0f / 256.0f;  // makes up for the 2.4:1 pixels

std::int64_t clampCoord(std::int64_t v) { return std::clamp(v, -kCanvasLimit, kCanvasLimit); }

// A finite float offset as a whole pixel: roundf (halves away from zero)
// without its call, twice for every point of an arc. Within the limit the
// whole part converts exactly and the fraction left is exact.
std::int64_t roundedOffset(float v) {
  v = std::clamp(v, -kCanvasLimitF, kCanvasLimitF);
  std::int64_t whole = static_cast<std::int64_t>(v);
  const float fraction = v - static_cast<float>(whole);
  if (fraction >= 0.5f)
    ++whole;
  else if (fraction <= -0.5f)
    --whole;
  return whole;
}

// A float coordinate as a whole pixel; false for NaN.
bool toPixel(float v, std::int64_t& out) {
  if (std::isnan(v)) return false;
  out = roundedOffset(v);
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// An unsigned decimal number after optional blanks and an optional sign;
// an omitted number is 0, a huge one saturates.
std::int64_t readNumber(std::string_view s, std::size_t& i) {
  while (i < s.size() && isBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Capping after each digit keeps n * 10 from overflowing, while the remaining digits are still
    // consumed.
    n = std::min(n * 10 + (s[i++] - '0'), kCanvasLimit);
  }
  return negative ? -n : n;
}

}  // namespace

// sink_ refers to the object ownSink_ holds, so ownSink_ must stay declared before sink_ in the
// class.
DiagramCanvas::DiagramCanvas(Raster& raster)
    : ownSink_(std::make_unique<RasterSink>(raster)), sink_(*ownSink_), raster_(&raster) {}

DiagramCanvas::DiagramCanvas(CanvasSink& sink) : sink_(sink) {}

DiagramCanvas::DiagramCanvas(Raster& raster, Console& console, PictureDisplay& pictures)
    : ownSink_(std::make_unique<RasterSink>(raster)),
      sink_(*ownSink_),
      raster_(&raster),
      console_(&console),
      pictures_(&pictures) {}

void DiagramCanvas::beginDrawing() {
  if (console_) console_->clearScreen();
  sink_.clear();
  pen_ = {0, 0};
  textRow_ = 1;
}

void DiagramCanvas::waitKey() {
  if (pictures_ && raster_) pictures_->show(*raster_);
  if (console_) console_->waitKey();
}

void DiagramCanvas::endDrawing(bool colourOff) {
  if (pictures_) pictures_->hide();
  if (colourOff && console_) console_->setMonochrome(true);
}

void DiagramCanvas::drawPath(std::string_view path) {
  // Both flags survive skipped characters, so "b* r5" still only moves, but they are lost at the
  // end of the string.
  bool move = false, back = false;  // the prefixes B and N
  std::size_t i = 0;
  while (i < path.size()) {
    char c = path[i++];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    Point to = pen_;
    switch (c) {
      case 'B': move = true; continue;
      case 'N': back = true; continue;
      case 'M': {
        to.x = clampCoord(readNumber(path, i));
        while (i < path.size() && isBlank(path[i])) ++i;
        // The comma is optional and a missing y reads as 0, so "m12" goes to (12, 0).
        if (i < path.size() && path[i] == ',') ++i;
        to.y = clampCoord(readNumber(path, i));
        break;
      }
      case 'U': case 'D': case 'L': case 'R': case 'E': case 'F': case 'G': case 'H': {
        const std::int64_t n = readNumber(path, i);
        // Diagonals move n along both axes: e5 from (50, 50) ends at (55, 45).
        const int sx = (c == 'R' || c == 'E' || c == 'F') ? 1 : (c == 'L' || c == 'G' || c == 'H') ? -1 : 0;
        const int sy = (c == 'D' || c == 'F' || c == 'G') ? 1 : (c == 'U' || c == 'E' || c == 'H') ? -1 : 0;
        to = {clampCoord(pen_.x + sx * n), clampCoord(pen_.y + sy * n)};
        break;
      }
      default:
        continue;  // blanks, and anything the language does not know
    }
    if (!(move && back)) {
      // The line needs the old pen position, so it is drawn before the pen moves.
      if (!move) sink_.line(pen_, to);
      if (!back) pen_ = to;
    }
    move = back = false;
  }
}

// The ellipse from angle start over sweep radians; the last point is taken
// at exactly `end`. The angle steps are fine enough that consecutive points
// of the chain are neighbours; the sinks join them all the same, so that a
// capped step count (huge radii) still leaves no holes.
bool DiagramCanvas::ellipse(float cx, float cy, float r, float start, float sweep, float end) {
  CanvasPoint c;
  if (!toPixel(cx, c.x) || !toPixel(cy, c.y) || std::isnan(r)) return false;
  r = std::clamp(r, -kCanvasLimitF, kCanvasLimitF);
  const float rv = kVerticalRatio * r;
  arc_.centre = c;
  arc_.r = r;
  arc_.rv = rv;
  arc_.start = start;
  arc_.sweep = sweep;
  arc_.end = end;
  // The points' offsets from the centre depend on the size and the angles
  // alone: the arcs of a schematic come in rows of equal ones.
  const Shape shape{r, start, sweep, end};
  if (!(shape == shape_)) {
    shape_ = shape;
    auto at = [&](float t) { return Point{roundedOffset(r * cosf(t)), roundedOffset(rv * sinf(t))}; };
    const float steps = std::clamp(ceilf(sweep * fabsf(r) * 2.0f), 1.0f, 32768.0f);
    const int n = static_cast<int>(steps);
    offsets_.clear();
    offsets_.push_back(at(start));
    for (int k = 1; k <= n; ++k) offsets_.push_back(at(k == n ? end : start + sweep * static_cast<float>(k) / steps));
  }
  arc_.chain.resize(offsets_.size());
  for (std::size_t k = 0; k < offsets_.size(); ++k)
    arc_.chain[k] = {clampCoord(c.x + offsets_[k].x), clampCoord(c.y - offsets_[k].y)};
  return true;
}

void DiagramCanvas::drawArc(float cx, float cy, float r, float start, float end) {
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  float sweep = end - start;
  if (!(sweep >= 0.0f && sweep <= kTwoPi)) {
    // Counter-clockwise from start round to end: below the start it passes 0.
    sweep = fmodf(sweep, kTwoPi);
    if (sweep < 0.0f) sweep += kTwoPi;
    if (!(sweep >= 0.0f && sweep <= kTwoPi)) sweep = 0.0f;  // start and end too far apart for a float
  }
  if (ellipse(cx, cy, r, start, sweep, end)) sink_.arc(arc_);
}

void DiagramCanvas::drawCircle(float cx, float cy, float r) {
  if (ellipse(cx, cy, r, 0.0f, kTwoPi, kTwoPi)) sink_.arc(arc_);
}

void DiagramCanvas::drawJunction(float cx, float cy, float r) {
  if (ellipse(cx, cy, r, 0.0f, kTwoPi, kTwoPi)) sink_.junction(arc_);
}

void DiagramCanvas::drawLine(float x1, float y1, float x2, float y2) {
  Point a, b;
  if (!toPixel(x1, a.x) || !toPixel(y1, a.y) || !toPixel(x2, b.x) || !toPixel(y2, b.y)) return;
  sink_.line(a, b);
}

void DiagramCanvas::putLabel(int row, int column, std::string_view text) {
  std::int64_t col = column;
  for (char32_t ch : toU32(text)) {
    if (col > Raster::kColumns) break;
    // Characters left of column 1 are dropped but still take up a column: "abcd" from column -1
    // shows c in column 1.
    if (col >= 1) sink_.cell(row, static_cast<int>(col), ch);
    ++col;
  }
  // Clamping before adding 1 avoids overflow at the largest int and keeps the position on the last
  // row.
  textRow_ = std::clamp(row, 0, Raster::kRows - 1) + 1;
}

void DiagramCanvas::putLabel(std::string_view text) { putLabel(textRow_, 1, text); }

}  // namespace tpd
