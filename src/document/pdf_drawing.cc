/*
 * Turns drawing calls into the operators of a page's content stream, gathered in one string that
 * takePage hands over. Colours and pen are mirrored in state_, so an operator goes out when a
 * value changes, and save and restore must move mirror and page together. Stroked lines wait in
 * held_ until another pen, a fill, a clip, a schematic, text they touch or the page's end flushes
 * them as one path.
 */
#include "document/pdf_drawing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dialogue/utf8.h"
#include "document/pdf_sink.h"

namespace tpd {

namespace {

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

PdfDrawing::PdfDrawing(PdfFonts& fonts, double pageHeight) : fonts_(fonts), height_(pageHeight) {
  state_.pen.width = 1.0;  // a PDF page's own start
  // The matrix turns a distance from the top into one from the bottom: on a page 842 high, y 40
  // lands at 802.
  out_ = "1 0 0 -1 0 " + pdfNumber(height_, 6) + " cm\n";
}

std::string PdfDrawing::takePage() {
  // Held strokes and open clips belong to this page, so they are finished first. state_ resets
  // after them, since a stale mirror would suppress operators the new page needs.
  flush();
  while (clips_ > 0) endClip();
  std::string page = std::move(out_);
  state_ = State{};
  state_.pen.width = 1.0;
  out_ = "1 0 0 -1 0 " + pdfNumber(height_, 6) + " cm\n";
  return page;
}

void PdfDrawing::numbers(std::initializer_list<double> values) {
  for (double v : values) {
    appendPdfNumber(out_, v);
    out_ += ' ';
  }
}

void PdfDrawing::setFill(Rgb c) {
  if (same(c, state_.fill)) return;
  state_.fill = c;
  numbers({c.r, c.g, c.b});
  out_ += "rg\n";
}

void PdfDrawing::dashOf(const Pen& pen) {
  out_ += '[';
  for (std::size_t i = 0; i < pen.dash.size(); ++i) out_ += (i ? " " : "") + pdfNumber(pen.dash[i]);
  out_ += "] 0 d\n";
}

void PdfDrawing::setPen(const Pen& pen) {
  if (!same(pen.colour, state_.stroke)) {
    state_.stroke = pen.colour;
    numbers({pen.colour.r, pen.colour.g, pen.colour.b});
    out_ += "RG\n";
  }
  Pen& now = state_.pen;
  if (pen.width != now.width) out_ += pdfNumber(pen.width) + " w\n";
  if (pen.dash != now.dash) dashOf(pen);
  if (pen.squareCap != now.squareCap) out_ += pen.squareCap ? "2 J\n" : "0 J\n";
  if (pen.roundJoin != now.roundJoin) out_ += pen.roundJoin ? "1 j\n" : "0 j\n";
  now = pen;
}

void PdfDrawing::save() {
  saved_.push_back(state_);
  out_ += "q\n";
}

void PdfDrawing::restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
  out_ += "Q\n";
}

// Writes a run as one or more pieces, with a new Tm where the glyphs' due places part from the
// tracked position. text_ carries over from the run before, so runs on one line continue one
// another.
void PdfDrawing::glyphs(double x, double y, std::u32string_view drawn, std::u32string_view meant, Font font,
                        double size, bool upward) {
  const std::optional<PdfFonts::Run> run = fonts_.encode(font, drawn);
  if (!run) {
    ok_ = false;
    return;
  }
  TextObject& t = text_;
  // Along the text and across it, in ems from the origin.
  const auto along = [&](double px, double py) { return (upward ? t.oy - py : px - t.ox) / size; };
  const auto across = [&](double px, double py) { return (upward ? px - t.ox : py - t.oy) / size; };
  const auto restart = [&](double px, double py) {
    t.ox = px;
    t.oy = py;
    t.at = t.reader = t.buffered = 0.0;
    t.count = 0;
  };
  if (!t.open || t.size != size || t.upward != upward) {
    t = TextObject{true, size, upward};
    restart(x, y);
  }
  // A glyph that stands for another character than its map says (a Latin
  // look-alike meant as Cyrillic) gives a reader the meant text instead.
  const bool actual = !run->mapped || (!meant.empty() && meant != drawn);
  if (actual) {
    out_ += "/Span << /ActualText <FEFF";
    out_ += utf16Hex(meant.empty() ? drawn : meant);
    out_ += "> >> BDC\n";
  }
  out_ += "BT ";
  out_ += PdfFonts::resourceName(font);
  out_ += " 1 Tf\n";
  // Glyphs a reader places one after the other, each piece from a point.
  bool first = true;
  const auto piece = [&](double px, double py) {
    if (!first) out_ += ") Tj\n";
    first = false;
    // The page's y runs down: the glyphs are turned upright again.
    if (upward) numbers({0.0, -size, -size, 0.0});
    else numbers({size, 0.0, 0.0, -size});
    appendPdfNumber(out_, px, 6);
    out_ += ' ';
    appendPdfNumber(out_, py, 6);
    out_ += " Tm (";
  };
  double advance = 0.0;  // of the run so far, as the face has it
  for (const PdfFonts::Glyph& g : run->glyphs) {
    const double gx = upward ? x : x + advance * size, gy = upward ? y - advance * size : y;
    advance += g.advance;
    const int subset = static_cast<int>(font) * 2 + (g.latin ? 1 : 0);
    if (subset != t.subset) {
      t.subset = subset;
      t.buffered = t.at;
      t.count = 0;
    }
    bool moved = false;
    // A jump of more than 10 ems along the text, or a shift across it, starts a new origin;
    // smaller gaps become a step below.
    if (std::fabs(along(gx, gy) - t.buffered) > 10.0 || std::fabs(across(gx, gy)) > 0.001) {
      restart(gx, gy);
      moved = true;
    }
    const double to = along(gx, gy);
    if (to != t.at) {
      // Moved by whole thousandths, none below three.
      long step = std::lround(-1000.0 * (to - t.at));
      if (std::labs(step) < 3) step = 0;
      t.at -= static_cast<double>(step) / 1000.0;
      t.reader -= static_cast<double>(step) / 1000.0;
      moved = moved || step != 0;
    }
    // Placed by reader, not by at, so the rounding of the widths carries on into what follows.
    if (moved || first) piece(upward ? t.ox : t.ox + t.reader * size, upward ? t.oy - t.reader * size : t.oy);
    appendCode2(out_, g.id);
    t.at += g.advance;
    t.reader += g.width;
    t.buffered += g.advance;
    if (++t.count == 200) {
      t.buffered = t.at;
      t.count = 0;
    }
  }
  if (!first) out_ += ") Tj\n";
  out_ += "ET\n";
  if (actual) out_ += "EMC\n";
}

void PdfDrawing::text(double x, double y, std::string_view utf8, Font font, double size, Rgb colour,
                      bool upward) {
  if (utf8.empty()) return;
  // Text is written at once while lines wait, so lines it touches must go out first to stay
  // beneath it. Upward text flushes without asking.
  if (upward || held_.touchText(x, y, size, [&] { return x + textWidth(utf8, font, size); })) flush();
  setFill(colour);
  // Where cairo's current point put it: on its grid of 1/256 point.
  const auto grid = [](double v) { return std::nearbyint(v * 256.0) / 256.0; };
  toU32(utf8, decoded_);
  glyphs(grid(x), grid(y), decoded_, {}, font, size, upward);
}

void PdfDrawing::flush() {
  // Done even when no line is held: fills and clips rely on flush to keep later text from
  // continuing the old text object.
  endText();
  if (held_.empty()) return;
  setPen(held_.pen());
  held_.forEach([&](const PagePoint* p, std::size_t n, bool closed) {
    for (std::size_t i = 0; i < n; ++i) {
      numbers({p[i].x, p[i].y});
      out_ += i ? "l " : "m ";
    }
    if (closed) out_ += "h ";
  });
  out_ += "S\n";
  held_.clear();
}

void PdfDrawing::polyline(const std::vector<PagePoint>& points, const Pen& pen) {
  if (points.size() < 2) return;
  if (!held_.takes(pen)) flush();
  held_.polyline(points, pen);
}

void PdfDrawing::strokeRect(double x, double y, double w, double h, const Pen& pen) {
  if (!held_.takes(pen)) flush();
  held_.rect(x, y, w, h, pen);
}

void PdfDrawing::fillRect(double x, double y, double w, double h, Rgb colour) {
  // Lines drawn earlier must lie under the fill, so they go out before it.
  flush();
  setFill(colour);
  numbers({x, y, w, h});
  out_ += "re f\n";
}

void PdfDrawing::schematic(int circuit, double x, double y, double width) {
  flush();
  drawPdfSchematic(*this, circuit, x, y, width);
  endText();
}

void PdfDrawing::beginClip(double x, double y, double w, double h) {
  // Earlier strokes must not be clipped, and q has to come before W, since PDF widens a clip again
  // just by restoring the state.
  flush();
  save();
  ++clips_;
  numbers({x, y, w, h});
  out_ += "re W n\n";
}

void PdfDrawing::endClip() {
  // Strokes held since beginClip go out before Q, or they would escape the clip.
  flush();
  if (clips_ == 0) return;
  --clips_;
  restore();
}

}  // namespace tpd
