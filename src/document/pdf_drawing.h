// The document's drawing as the content of PDF pages, with no graphics
// library: points from the sheet's top-left corner (the page's matrix
// turns them), lines and fills as path operators, text as glyphs of the
// embedded faces (pdf_fonts.h), the schematic through its vector sink.
#pragma once

#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/held_lines.h"
#include "document/pdf_fonts.h"

namespace tpd {

class PdfDrawing : public Drawing {
 public:
  PdfDrawing(PdfFonts& fonts, double pageHeight);

  void text(double x, double y, std::string_view utf8, Font font, double size, Rgb colour,
            bool upward) override;
  void polyline(const std::vector<PagePoint>& points, const Pen& pen) override;
  void strokeRect(double x, double y, double w, double h, const Pen& pen) override;
  void fillRect(double x, double y, double w, double h, Rgb colour) override;
  void schematic(int circuit, double x, double y, double width) override;
  void beginClip(double x, double y, double w, double h) override;
  void endClip() override;

  // The page drawn so far as a content stream; the next page starts empty.
  std::string takePage();
  // False once text could not be set (a face's file unreadable).
  bool ok() const { return ok_; }

  // What the schematic's sink draws with.
  std::string& out() { return out_; }
  void setFill(Rgb c);
  void setPen(const Pen& pen);
  void save();
  void restore();
  // `drawn` set in the face at (x, y); a reader's text is `meant` (empty:
  // the drawn characters themselves).
  void glyphs(double x, double y, std::u32string_view drawn, std::u32string_view meant, Font font, double size,
              bool upward);
  // Appends the numbers, each followed by a blank.
  void numbers(std::initializer_list<double> values);
  // Strokes the held lines; what follows is no longer text of the last
  // text object.
  void flush();

 private:
  struct State {
    Rgb fill{}, stroke{};
    Pen pen;
  };
  void dashOf(const Pen& pen);

  // Where a reader puts the glyphs: as in the text objects cairo wrote,
  // whose runs of text on one line carry the glyph widths' rounding on to
  // the next run (a reader's layout of the text, a copy's columns, stay
  // as they were). Coordinates in ems along the text from `origin`.
  struct TextObject {
    bool open = false;
    double size = 0.0;
    bool upward = false;
    double ox = 0.0, oy = 0.0;
    double at = 0.0;       // where the face's advances have got to
    double reader = 0.0;   // where a reader has got to
    double buffered = 0.0; // `at` as of the last flush of glyphs, plus the advances since
    int count = 0;         // glyphs since then
    int subset = -1;       // face * 2 + Latin
  };
  void endText() { text_.open = false; }

  PdfFonts& fonts_;
  double height_;
  std::string out_;
  State state_;
  std::vector<State> saved_;
  int clips_ = 0;
  bool ok_ = true;
  HeldLines held_;
  TextObject text_;
  std::u32string decoded_;  // the text being set, its storage kept
};

}  // namespace tpd
