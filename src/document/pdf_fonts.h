// The document's four faces in a PDF: each loaded from its file when text
// first uses it, the glyphs used and the characters they stand for noted,
// and at the end written as a Type0 font (Identity-H) over a TrueType
// subset with its widths and a ToUnicode map, so that a reader copies and
// searches the text. A glyph's code is its number in the subset, given in
// the order of first use after the font's first four glyphs: the subset
// holds no gaps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/font_metrics.h"
#include "document/pdf_writer.h"
#include "document/truetype_font.h"
#include "ports/mapped_files.h"

namespace tpd {

class PdfFonts {
 public:
  // The faces' files mapped by `files`, which outlives this.
  explicit PdfFonts(MappedFiles& files) : files_(files) {}

  struct Glyph {
    std::uint16_t id;  // the glyph's code (and its number in the subset)
    double advance;  // in ems, as the face has it
    double width;    // in ems, as the PDF's widths give it (whole thousandths)
    bool latin;      // a character of the Windows Latin set
  };
  struct Run {
    std::vector<Glyph> glyphs;
    bool mapped = true;  // false: a glyph already stands for another character
  };
  // The glyphs of `text` in the face, noted as used; nullopt when the face
  // cannot be loaded.
  std::optional<Run> encode(Font font, std::u32string_view text);
  // The name of the face in the resources ("/F0").
  static std::string resourceName(Font font);
  // The faces used, written into `pdf`; the /Font dictionary for the pages'
  // resources.
  std::string write(PdfWriter& pdf) const;

 private:
  struct Face {
    std::unique_ptr<MappedFile> file;  // the font file's bytes
    std::unique_ptr<TrueTypeFont> font;
    bool tried = false;
    std::vector<std::uint16_t> code;     // by glyph of the file: its code, 0: none yet
    std::vector<std::uint16_t> glyphs;   // by code: the glyph of the file (code 0: the missing glyph)
    std::vector<char32_t> text;          // by code: the character it stands for, 0: none yet
    // The glyphs of the characters last looked up, by the character's low bits.
    std::array<std::pair<char32_t, Glyph>, 512> recent{};
  };
  Face* face(Font font);
  static Glyph lookUp(Face& f, char32_t ch);

  MappedFiles& files_;
  std::array<Face, 4> faces_;
};

// A glyph's width as the PDF gives it: whole thousandths of an em, cut
// (as readers of the files cairo wrote saw them, which the text layer of
// the document keeps: a copy or a search lays out the same columns).
int pdfWidth(int advance, double unitsPerEm);
// Whether the character is one of the Windows Latin (WinAnsi) set.
bool windowsLatin(char32_t ch);

}  // namespace tpd
