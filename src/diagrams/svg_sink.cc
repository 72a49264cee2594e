#include "diagrams/svg_sink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "diagrams/drawings.h"
#include "diagrams/label_text.h"
#include "dialogue/utf8.h"

namespace tpd {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kMonoAdvance = 0.602;  // DejaVu Sans Mono, of the type size

// A coordinate to two decimals, written without the C library so that no
// locale changes the point; every value here is cut to the box first.
void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0.0;
  v = std::clamp(v, -1e12, 1e12);
  std::int64_t n = std::llround(v * 100.0);
  if (n < 0) {
    out += '-';
    n = -n;
  }
  out += std::to_string(n / 100);
  const int cents = static_cast<int>(n % 100);
  if (cents != 0) {
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
  }
}

std::string number(double v) {
  std::string s;
  appendNumber(s, v);
  return s;
}

// XML text or attribute value; a character XML cannot hold becomes U+FFFD.
void appendEscaped(std::string& out, char32_t ch) {
  switch (ch) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    case U'"': out += "&quot;"; return;
    default: break;
  }
  const bool valid = ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF) ||
                     (ch >= 0xE000 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0x10FFFF);
  appendUtf8(out, valid && !isControlChar(ch) ? ch : kReplacement);
}

std::string escaped(std::string_view utf8) {
  std::string out;
  for (char32_t ch : toU32(utf8)) appendEscaped(out, ch);
  return out;
}

}  // namespace

SvgSink::SvgSink(VectorBox box, SvgStyle style) : layout_(box), style_(std::move(style)) {}

void SvgSink::clear() {
  body_.clear();
  strokes_.clear();
  label_.clear();
  const VectorBox& b = layout_.box();
  body_ += "<rect x=\"" + number(b.x) + "\" y=\"" + number(b.y) + "\" width=\"" + number(b.width) +
           "\" height=\"" + number(b.height) + "\" fill=\"" + escaped(style_.paper) + "\" stroke=\"none\"/>\n";
}

void SvgSink::flushStrokes() {
  if (strokes_.empty()) return;
  body_ += "<path d=\"" + strokes_ + "\"/>\n";
  strokes_.clear();
}

// From pixel centre to pixel centre, cut to the drawing; the square caps
// cover the end pixels as the raster does. A segment of no length is one
// pixel, a square of the pen (a cap alone draws nothing there).
void SvgSink::segment(double x0, double y0, double x1, double y1) {
  if (x0 == x1 && y0 == y1) {
    if (clipToDrawing(x0, y0, x1, y1)) dot(x0, y0);
    return;
  }
  if (!clipToDrawing(x0, y0, x1, y1)) return;
  flushLabel();
  strokes_ += 'M';
  appendNumber(strokes_, layout_.x(x0));
  strokes_ += ' ';
  appendNumber(strokes_, layout_.y(y0));
  strokes_ += 'L';
  appendNumber(strokes_, layout_.x(x1));
  strokes_ += ' ';
  appendNumber(strokes_, layout_.y(y1));
}

void SvgSink::dot(double x, double y) {
  flushLabel();
  flushStrokes();
  const double p = layout_.pen();
  body_ += "<rect x=\"" + number(layout_.x(x) - p / 2.0) + "\" y=\"" + number(layout_.y(y) - p / 2.0) +
           "\" width=\"" + number(p) + "\" height=\"" + number(p) + "\" fill=\"" + escaped(style_.ink) +
           "\" stroke=\"none\"/>\n";
}

void SvgSink::line(CanvasPoint a, CanvasPoint b) {
  segment(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
          static_cast<double>(b.y));
}

void SvgSink::chain(const CanvasArc& a) {
  if (a.chain.size() == 1) segment(static_cast<double>(a.chain[0].x), static_cast<double>(a.chain[0].y),
                                   static_cast<double>(a.chain[0].x), static_cast<double>(a.chain[0].y));
  for (std::size_t k = 1; k < a.chain.size(); ++k) {
    segment(static_cast<double>(a.chain[k - 1].x), static_cast<double>(a.chain[k - 1].y),
            static_cast<double>(a.chain[k].x), static_cast<double>(a.chain[k].y));
  }
}

// The ellipse itself, in pieces of at most a quarter turn: its radii are
// taken to the page first, so the stroke keeps one width all round.
void SvgSink::arc(const CanvasArc& a) {
  if (!drawnAsCurve(a)) {
    chain(a);
    return;
  }
  flushLabel();
  const double cx = static_cast<double>(a.centre.x), cy = static_cast<double>(a.centre.y);
  const double r = static_cast<double>(a.r), rv = static_cast<double>(a.rv);
  auto point = [&](double t, std::string& out) {
    appendNumber(out, layout_.x(cx + r * std::cos(t)));
    out += ' ';
    appendNumber(out, layout_.y(cy - rv * std::sin(t)));
  };
  const double start = static_cast<double>(a.start), sweep = static_cast<double>(a.sweep);
  const int pieces = std::clamp(static_cast<int>(std::ceil(sweep / kHalfPi - 1e-9)), 1, 4);
  const std::string radii = number(std::fabs(r) * layout_.sx()) + ' ' + number(std::fabs(rv) * layout_.sy());
  strokes_ += 'M';
  point(start, strokes_);
  for (int k = 1; k <= pieces; ++k) {
    // Counter-clockwise on the page: SVG's sweep flag 0, y pointing down.
    strokes_ += 'A' + radii + " 0 0 0 ";
    point(k == pieces ? static_cast<double>(a.end) : start + sweep * k / pieces, strokes_);
  }
}

// A filled dot as large as the ring with its stroke.
void SvgSink::junction(const CanvasArc& ring) {
  if (!drawnAsCurve(ring)) {
    arc(ring);
    return;
  }
  flushLabel();
  flushStrokes();
  const double half = layout_.pen() / 2.0;
  body_ += "<ellipse cx=\"" + number(layout_.x(static_cast<double>(ring.centre.x))) + "\" cy=\"" +
           number(layout_.y(static_cast<double>(ring.centre.y))) + "\" rx=\"" +
           number(std::fabs(static_cast<double>(ring.r)) * layout_.sx() + half) + "\" ry=\"" +
           number(std::fabs(static_cast<double>(ring.rv)) * layout_.sy() + half) + "\" fill=\"" +
           escaped(style_.ink) + "\" stroke=\"none\"/>\n";
}

void SvgSink::cell(int row, int column, char32_t ch) {
  if (row < 1 || row > 25 || column < 1 || column > 80) return;
  flushStrokes();
  if (!label_.empty() && !(row == labelRow_ && column == labelColumn_ + static_cast<int>(label_.size())))
    flushLabel();
  if (label_.empty()) {
    labelRow_ = row;
    labelColumn_ = column;
  }
  label_ += ch;
}

// The run's cells cleared, then its characters, each in its cell, as one
// text (so that its words are found as words).
void SvgSink::flushLabel() {
  if (label_.empty()) return;
  const int cells = static_cast<int>(label_.size());
  body_ += "<rect x=\"" + number(layout_.cellLeft(labelColumn_)) + "\" y=\"" + number(layout_.cellTop(labelRow_)) +
           "\" width=\"" + number(layout_.cellWidth() * cells) + "\" height=\"" + number(layout_.cellHeight()) +
           "\" fill=\"" + escaped(style_.paper) + "\" stroke=\"none\"/>\n";
  const bool blank = std::all_of(label_.begin(), label_.end(), [](char32_t c) { return c == U' '; });
  if (!blank) {
    body_ += "<text xml:space=\"preserve\" x=\"";
    // Each character at its cell, whatever the face's advance: centred in
    // it when the face is DejaVu Sans Mono.
    const double inset = (layout_.cellWidth() - kMonoAdvance * layout_.fontSize()) / 2.0;
    for (int i = 0; i < cells; ++i) {
      if (i > 0) body_ += ' ';
      appendNumber(body_, layout_.cellLeft(labelColumn_ + i) + inset);
    }
    body_ += "\" y=\"" + number(layout_.baseline(labelRow_)) + "\" font-size=\"" +
             number(layout_.fontSize()) + "\" fill=\"" + escaped(style_.ink) + "\" stroke=\"none\">";
    for (char32_t ch : label_) appendEscaped(body_, labelTextChar(ch));
    body_ += "</text>\n";
  }
  label_.clear();
}

std::string SvgSink::group() {
  flushLabel();
  flushStrokes();
  return "<g fill=\"none\" stroke=\"" + escaped(style_.ink) + "\" stroke-width=\"" + number(layout_.pen()) +
         "\" stroke-linecap=\"square\" stroke-linejoin=\"miter\" font-family=\"DejaVu Sans Mono, monospace\">\n" +
         body_ + "</g>\n";
}

std::string schematicTitle(int circuit) {
  const std::vector<DiagramStep>& steps = circuitSteps(circuit);
  // Every drawing writes its title last.
  return steps.empty() ? std::string() : labelText(steps.back().text);
}

std::string schematicSvgGroup(int circuit, VectorBox box, const SvgStyle& style) {
  SvgSink sink(box, style);
  if (!drawCircuit(circuit, sink)) return {};
  return sink.group();
}

std::string schematicSvgDocument(int circuit, double width, double height, const SvgStyle& style) {
  if (!(width >= 4.0 && height >= 4.0 && width <= 1e6 && height <= 1e6)) return {};
  const std::string group = schematicSvgGroup(circuit, VectorBox{0.0, 0.0, width, height}, style);
  if (group.empty()) return {};
  const std::string w = number(width), h = number(height);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n<title>" + escaped(schematicTitle(circuit)) + "</title>\n" +
         group + "</svg>\n";
}

std::string schematicSvg(int circuit, int width) {
  return schematicSvgDocument(circuit, width, width * 0.75);
}

}  // namespace tpd
