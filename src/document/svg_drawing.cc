/*
 * Builds one page as SVG text. The drawing calls append elements to one body string in call order,
 * so later shapes paint over earlier ones. document() wraps that body in the XML header, the root
 * element and a white background. Clips become nested groups, with a count of those still open;
 * document() closes them in its result only, so it leaves the drawing as it was and can be called
 * before the last endClip.
 */
#include "document/svg_drawing.h"

#include <cmath>
#include <cstdio>

#include "diagrams/svg_sink.h"
#include "dialogue/utf8.h"

namespace tpd {

namespace {

std::string colour(Rgb c) {
  // Clamping to 0..1 keeps a channel to two hex digits, so the text fits the 8 bytes with its
  // terminator. 0.5 scales to 127.5, rounds to 128 and prints as 80.
  auto byte = [](double v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// Starts with a blank so that it can follow an element's last attribute. The fill is set to none
// because SVG fills shapes with black by default.
std::string stroke(const Pen& pen) {
  std::string s = " fill=\"none\" stroke=\"" + colour(pen.colour) + "\" stroke-width=\"" + svgNumber(pen.width) + "\"";
  if (pen.squareCap) s += " stroke-linecap=\"square\"";
  if (pen.roundJoin) s += " stroke-linejoin=\"round\"";
  if (!pen.dash.empty()) {
    s += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < pen.dash.size(); ++i) s += (i ? " " : "") + svgNumber(pen.dash[i]);
    s += "\"";
  }
  return s;
}

// Left unclosed so that the caller can add the paint attributes and end the element.
std::string rect(double x, double y, double w, double h) {
  return "<rect x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" width=\"" + svgNumber(w) + "\" height=\"" +
         svgNumber(h) + "\"";
}

}  // namespace

std::string svgNumber(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[40];
  // Values that would round to zero become 0.0 first; otherwise -0.001 would print as -0.00 and be
  // trimmed to -0.
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005 ? 0.0 : v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  // The two decimals guarantee a point, which stops the trimming of zeros: 100.00 becomes 100. and
  // then 100, not 1.
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string svgText(std::string_view utf8) {
  std::string out;
  for (char32_t ch : toU32(utf8)) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // What XML 1.0 cannot hold, the replacement character included.
        if ((ch < 0x20 && ch != '\t') || (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFE || ch == 0xFFFF ||
            ch == 0xFFFD || ch > 0x10FFFF)
          break;
        out += toUtf8(std::u32string_view(&ch, 1));
    }
  }
  return out;
}

SvgDrawing::SvgDrawing(double width, double height, std::string title)
    : width_(width), height_(height), title_(std::move(title)) {}

// Each text keeps its blanks itself: Chromium takes xml:space from the text
// element, not from the root, and collapsed the report's columns. A browser
// without DejaVu falls back to a face of the same kind, not to its serif.
void SvgDrawing::text(double x, double y, std::string_view utf8, Font font, double size, Rgb c, bool upward) {
  const bool mono = font == Font::Mono || font == Font::MonoBold;
  body_ += "<text xml:space=\"preserve\" x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" font-family=\"" +
           fontFamily(font) + (mono ? ", monospace" : ", sans-serif") + "\" font-size=\"" + svgNumber(size) + "\"";
  if (fontBold(font)) body_ += " font-weight=\"bold\"";
  if (c.r != 0.0 || c.g != 0.0 || c.b != 0.0) body_ += " fill=\"" + colour(c) + "\"";
  // SVG's y axis points down, so -90 degrees turns the text to read upwards, pivoting on its own
  // start point.
  if (upward) body_ += " transform=\"rotate(-90 " + svgNumber(x) + " " + svgNumber(y) + ")\"";
  body_ += ">" + svgText(utf8) + "</text>\n";
}

void SvgDrawing::polyline(const std::vector<PagePoint>& points, const Pen& pen) {
  if (points.size() < 2) return;
  body_ += "<path d=\"M";
  for (std::size_t i = 0; i < points.size(); ++i)
    body_ += (i ? " L" : "") + svgNumber(points[i].x) + " " + svgNumber(points[i].y);
  body_ += "\"" + stroke(pen) + "/>\n";
}

void SvgDrawing::strokeRect(double x, double y, double w, double h, const Pen& pen) {
  body_ += rect(x, y, w, h) + stroke(pen) + "/>\n";
}

void SvgDrawing::fillRect(double x, double y, double w, double h, Rgb c) {
  body_ += rect(x, y, w, h) + " fill=\"" + colour(c) + "\"/>\n";
}

void SvgDrawing::schematic(int circuit, double x, double y, double width) {
  body_ += schematicSvgGroup(circuit, VectorBox{x, y, width, width * 0.75}) + "\n";
}

void SvgDrawing::beginClip(double x, double y, double w, double h) {
  // The number only grows, so an id is not reused within the drawing even after its clip has
  // ended.
  const std::string id = "clip" + std::to_string(++clips_);
  body_ += "<clipPath id=\"" + id + "\">" + rect(x, y, w, h) + "/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
  ++open_;
}

void SvgDrawing::endClip() {
  // A call without an open clip is ignored, since a surplus closing tag would make the XML
  // malformed.
  if (open_ == 0) return;
  body_ += "</g>\n";
  --open_;
}

std::string SvgDrawing::document() const {
  // The size is in millimetres and the viewBox in points, which makes one user unit one point: 72
  // units span 25.4 mm on paper.
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    svgNumber(width_ * 25.4 / 72.0) + "mm\" height=\"" + svgNumber(height_ * 25.4 / 72.0) +
                    "mm\" viewBox=\"0 0 " + svgNumber(width_) + " " + svgNumber(height_) +
                    "\" xml:space=\"preserve\">\n<title>" + svgText(title_) + "</title>\n" +
                    rect(0, 0, width_, height_) + " fill=\"#fff\"/>\n" + body_;
  for (int i = 0; i < open_; ++i) out += "</g>\n";
  return out + "</svg>\n";
}

}  // namespace tpd
