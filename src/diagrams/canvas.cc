#include "diagrams/canvas.h"

#include <algorithm>
#include <cmath>

#include "diagrams/circuit_diagram.h"
#include "diagrams/font8x8.h"
#include "dialogue/console.h"

namespace tpd {

namespace {

using Point = DiagramCanvas::Point;

// Coordinates saturate here: far enough outside the raster that nothing a
// drawing means changes, near enough that no arithmetic below overflows.
constexpr std::int64_t kLimit = std::int64_t{1} << 28;
constexpr float kLimitF = 268435456.0f;

constexpr float kTwoPi = 6.2831853f;
constexpr float kVerticalRatio = 107.0f / 256.0f;  // makes up for the 2.4:1 pixels

std::int64_t clampCoord(std::int64_t v) { return std::clamp(v, -kLimit, kLimit); }

// A float coordinate as a whole pixel; false for NaN.
bool toPixel(float v, std::int64_t& out) {
  if (std::isnan(v)) return false;
  out = static_cast<std::int64_t>(roundf(std::clamp(v, -kLimitF, kLimitF)));
  return true;
}

// floor(a / b) for b > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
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
    n = std::min(n * 10 + (s[i++] - '0'), kLimit);
  }
  return negative ? -n : n;
}

const std::uint8_t* glyphOrSubstitute(char32_t ch) {
  static constexpr std::uint8_t kBox[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
  if (const std::uint8_t* g = glyph8x8(ch)) return g;
  if (const std::uint8_t* g = glyph8x8(U'\uFFFD')) return g;
  return kBox;
}

}  // namespace

DiagramCanvas::DiagramCanvas(Raster& raster) : raster_(raster) {}

DiagramCanvas::DiagramCanvas(Raster& raster, Console& console, PictureDisplay& pictures)
    : raster_(raster), console_(&console), pictures_(&pictures) {}

void DiagramCanvas::beginDrawing() {
  if (console_) console_->clearScreen();
  raster_.clear();
  pen_ = {0, 0};
  textRow_ = 1;
}

void DiagramCanvas::waitKey() {
  if (pictures_) pictures_->show(raster_);
  if (console_) console_->waitKey();
}

void DiagramCanvas::endDrawing(bool colourOff) {
  if (pictures_) pictures_->hide();
  if (colourOff && console_) console_->setMonochrome(true);
}

// Steps along the longer axis and rounds the other coordinate to the nearest
// pixel, only over the stretch inside the raster: the pixels lit are those of
// the whole line, however far outside its ends lie.
void DiagramCanvas::line(Point a, Point b) {
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  if (xMajor ? dx < 0 : dy < 0) std::swap(a, b);
  const std::int64_t major0 = xMajor ? a.x : a.y, major1 = xMajor ? b.x : b.y;
  const std::int64_t minor0 = xMajor ? a.y : a.x;
  const std::int64_t span = major1 - major0, rise = xMajor ? b.y - a.y : b.x - a.x;
  const std::int64_t last = (xMajor ? Raster::kWidth : Raster::kHeight) - 1;
  const std::int64_t first = std::max<std::int64_t>(major0, 0), stop = std::min(major1, last);
  if (first > stop) return;
  // minor = minor0 + floor(n / d), n = 2 (m - major0) rise + span, d = 2 span.
  // n grows by 2 rise a step and |2 rise| <= d, so the quotient q moves by at
  // most one and the remainder r is carried instead of dividing per pixel.
  const std::int64_t d = 2 * span;
  std::int64_t q = 0, r = 0;
  if (span != 0) {
    const std::int64_t n = 2 * (first - major0) * rise + span;
    q = floorDiv(n, d);
    r = n - q * d;
  }
  for (std::int64_t m = first; m <= stop; ++m) {
    const std::int64_t minor = minor0 + q;
    if (xMajor) {
      if (minor >= 0 && minor < Raster::kHeight) raster_.plot(static_cast<int>(m), static_cast<int>(minor));
    } else {
      if (minor >= 0 && minor < Raster::kWidth) raster_.plot(static_cast<int>(minor), static_cast<int>(m));
    }
    if (span != 0) {
      r += 2 * rise;
      if (r >= d) {
        r -= d;
        ++q;
      } else if (r < 0) {
        r += d;
        --q;
      }
    }
  }
}

void DiagramCanvas::drawPath(std::string_view path) {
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
        if (i < path.size() && path[i] == ',') ++i;
        to.y = clampCoord(readNumber(path, i));
        break;
      }
      case 'U': case 'D': case 'L': case 'R': case 'E': case 'F': case 'G': case 'H': {
        const std::int64_t n = readNumber(path, i);
        const int sx = (c == 'R' || c == 'E' || c == 'F') ? 1 : (c == 'L' || c == 'G' || c == 'H') ? -1 : 0;
        const int sy = (c == 'D' || c == 'F' || c == 'G') ? 1 : (c == 'U' || c == 'E' || c == 'H') ? -1 : 0;
        to = {clampCoord(pen_.x + sx * n), clampCoord(pen_.y + sy * n)};
        break;
      }
      default:
        continue;  // blanks, and anything the language does not know
    }
    if (!(move && back)) {
      if (!move) line(pen_, to);
      if (!back) pen_ = to;
    }
    move = back = false;
  }
}

// The ellipse from angle start over sweep radians; the last point is taken
// at exactly `end`. The angle steps are fine enough that consecutive points
// are neighbours; they are joined all the same, so that a capped step count
// (huge radii) still leaves no holes.
void DiagramCanvas::ellipse(float cx, float cy, float r, float start, float sweep, float end) {
  std::int64_t x0, y0;
  if (!toPixel(cx, x0) || !toPixel(cy, y0) || std::isnan(r)) return;
  r = std::clamp(r, -kLimitF, kLimitF);
  const float rv = kVerticalRatio * r;
  auto at = [&](float t) {
    std::int64_t ox = 0, oy = 0;
    toPixel(r * cosf(t), ox);
    toPixel(rv * sinf(t), oy);
    return Point{clampCoord(x0 + ox), clampCoord(y0 - oy)};
  };
  const float steps = std::clamp(ceilf(sweep * fabsf(r) * 2.0f), 1.0f, 32768.0f);
  const int n = static_cast<int>(steps);
  Point previous = at(start);
  for (int k = 1; k <= n; ++k) {
    const Point p = at(k == n ? end : start + sweep * static_cast<float>(k) / steps);
    // A point where the last one was is lit already (the first one is not).
    if (k == 1 || p.x != previous.x || p.y != previous.y) line(previous, p);
    previous = p;
  }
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
  ellipse(cx, cy, r, start, sweep, end);
}

void DiagramCanvas::drawCircle(float cx, float cy, float r) { ellipse(cx, cy, r, 0.0f, kTwoPi, kTwoPi); }

void DiagramCanvas::drawLine(float x1, float y1, float x2, float y2) {
  Point a, b;
  if (!toPixel(x1, a.x) || !toPixel(y1, a.y) || !toPixel(x2, b.x) || !toPixel(y2, b.y)) return;
  line(a, b);
}

void DiagramCanvas::putLabel(int row, int column, std::string_view text) {
  std::int64_t col = column;
  for (char32_t ch : toU32(text)) {
    if (col > Raster::kColumns) break;
    if (col >= 1) raster_.putCell(row, static_cast<int>(col), glyphOrSubstitute(ch), ch);
    ++col;
  }
  textRow_ = std::clamp(row, 0, Raster::kRows - 1) + 1;
}

void DiagramCanvas::putLabel(std::string_view text) { putLabel(textRow_, 1, text); }

}  // namespace tpd
