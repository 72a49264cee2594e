/*
 * Maps characters to codes in font subsets that grow as text is encoded, then writes those subsets
 * as PDF fonts. encode loads a face on first use, and lookUp gives a new glyph the next free code,
 * so code, glyphs and text describe one numbering and must grow in step. write has to come after
 * the last encode, since codes handed out later would be missing from the fonts it wrote.
 */
#include "document/pdf_fonts.h"

#include <algorithm>
#include <cmath>

#include "document/font_files.h"

namespace tpd {

namespace {

// Six capitals naming the subset (the same glyphs, the same name).
std::string subsetTag(const std::vector<std::uint16_t>& glyphs, Font font) {
  // Glyph order counts in the hash, so the same glyphs met in another order can give another tag.
  std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(font);
  for (std::uint16_t g : glyphs) h = (h ^ g) * 1099511628211ull;
  std::string tag;
  for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
  return tag;
}

std::string toUnicode(const std::vector<char32_t>& text) {
  std::vector<std::string> entries;
  for (std::size_t g = 0; g < text.size(); ++g) {
    if (text[g] == 0) continue;
    std::string entry = "<";
    appendHex4(entry, static_cast<unsigned>(g));
    entries.push_back(entry + "> <" + utf16Hex(std::u32string_view(&text[g], 1)) + ">\n");
  }
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A bfchar block may hold at most 100 entries: 250 go out as 100, 100 and 50.
  for (std::size_t i = 0; i < entries.size(); i += 100) {
    const std::size_t n = std::min<std::size_t>(100, entries.size() - i);
    cmap += std::to_string(n) + " beginbfchar\n";
    for (std::size_t k = i; k < i + n; ++k) cmap += entries[k];
    cmap += "endbfchar\n";
  }
  return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

// Rounds down: an advance of 1233 in 2048 units is 602.05 thousandths and gives 602. lookUp and
// write must both use it, so that the width PdfDrawing reckons with is the one a reader finds in
// the font.
int pdfWidth(int advance, double unitsPerEm) { return static_cast<int>(std::floor(advance * 1000.0 / unitsPerEm)); }

bool windowsLatin(char32_t ch) {
  static constexpr char32_t kMore[] = {0x152,  0x153,  0x160,  0x161,  0x178,  0x17D,  0x17E,  0x192,  0x2C6,
                                       0x2DC,  0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                       0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
  if ((ch >= 0x20 && ch <= 0x7E) || (ch >= 0xA0 && ch <= 0xFF)) return true;
  for (char32_t c : kMore)
    if (c == ch) return true;
  return false;
}

PdfFonts::Face* PdfFonts::face(Font font) {
  Face& f = faces_[static_cast<std::size_t>(font)];
  if (!f.tried) {
    // Set before the attempt, so a face that fails to load is not tried again and keeps giving
    // null.
    f.tried = true;
    const std::string path = fontFilePath(font);
    f.file = files_.map(path);
    auto loaded = std::make_unique<TrueTypeFont>(f.file ? f.file->bytes() : std::string_view());
    if (loaded->ok()) {
      // The subset starts as a TrueType font does, with the missing glyph,
      // .null, the carriage return and the space (glyphs 0 to 3) under
      // their own numbers (with the space elsewhere, Ghostscript's text
      // extraction grouped the plots' vertical labels into lines otherwise).
      const int kept = std::min(4, loaded->glyphCount());
      // Indexed by the font's own glyph number. A 0 marks a glyph with no code yet, apart from
      // glyph 0, whose code it is.
      f.code.assign(static_cast<std::size_t>(loaded->glyphCount()), 0);
      f.glyphs.clear();
      for (int g = 0; g < kept; ++g) {
        f.code[static_cast<std::size_t>(g)] = static_cast<std::uint16_t>(g);
        f.glyphs.push_back(static_cast<std::uint16_t>(g));
      }
      f.text.assign(f.glyphs.size(), 0);
      f.font = std::move(loaded);
    }
  }
  return f.font ? &f : nullptr;
}

PdfFonts::Glyph PdfFonts::lookUp(Face& f, char32_t ch) {
  const TrueTypeFont& ttf = *f.font;
  const std::uint16_t g = ttf.glyph(ch);
  std::uint16_t& code = f.code[g];
  // Glyph 0 already has code 0 and must not be taken for a new one; the characters a face lacks
  // share it.
  if (g != 0 && code == 0) {
    code = static_cast<std::uint16_t>(f.glyphs.size());
    f.glyphs.push_back(g);
    f.text.push_back(0);
  }
  const double em = ttf.unitsPerEm();
  const int advance = ttf.advance(g);
  return {code, advance / em, pdfWidth(advance, em) / 1000.0, windowsLatin(ch)};
}

std::optional<PdfFonts::Run> PdfFonts::encode(Font font, std::u32string_view text) {
  Face* f = face(font);
  if (!f) return std::nullopt;
  Run run;
  run.glyphs.reserve(text.size());
  for (char32_t ch : text) {
    auto& recent = f->recent[ch % f->recent.size()];
    // The slot is chosen by remainder, so a colliding character overwrites it. Character 0 is
    // looked up every time, as its key could not tell a filled slot from an unused one.
    if (recent.first != ch || ch == 0) recent = {ch, lookUp(*f, ch)};
    run.glyphs.push_back(recent.second);
    char32_t& means = f->text[recent.second.id];
    // The first character to use a code owns its ToUnicode entry. A later one on the same code,
    // such as a second character the face lacks, clears mapped, and PdfDrawing then puts the
    // actual text beside the glyphs.
    if (means == 0) means = ch;
    else if (means != ch) run.mapped = false;
  }
  return run;
}

std::string PdfFonts::resourceName(Font font) { return "/F" + std::to_string(static_cast<int>(font)); }

std::string PdfFonts::write(PdfWriter& pdf) const {
  std::string resources = "<<";
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    const Face& f = faces_[i];
    // A face that was not used, or did not load, has no font and gets no resource.
    if (!f.font) continue;
    const Font font = static_cast<Font>(i);
    const TrueTypeFont& ttf = *f.font;
    const double scale = 1000.0 / ttf.unitsPerEm();
    const std::string name = "/" + subsetTag(f.glyphs, font) + "+" + fontPostScriptName(font);
    const int type0 = pdf.reserve(), cid = pdf.reserve(), descriptor = pdf.reserve(), file = pdf.reserve(),
              unicode = pdf.reserve();
    // Stored as it is: deflating the glyphs took longer than the rest of
    // the document, and the subsets are small (tens of kilobytes).
    const std::string subset = ttf.subset(f.glyphs);
    pdf.stream(file, "/Length1 " + std::to_string(subset.size()), subset, false);
    pdf.stream(unicode, "", toUnicode(f.text));
    // Whole thousandths, cut toward zero, as the widths.
    const auto units = [&](int v) { return std::to_string(static_cast<int>(v * scale)); };
    std::string box;
    for (int k = 0; k < 4; ++k) box += (k ? " " : "") + units(ttf.box(k));
    pdf.object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags 32 /FontBBox [" + box +
                               "] /ItalicAngle 0 /Ascent " + units(ttf.ascent()) + " /Descent " +
                               units(ttf.descent()) + " /CapHeight " + units(ttf.box(3)) + " /StemV 80 /FontFile2 " +
                               pdfRef(file) + " >>");
    std::string widths = "0 [";  // the codes run from 0 without a gap
    for (std::uint16_t g : f.glyphs) widths += std::to_string(pdfWidth(ttf.advance(g), ttf.unitsPerEm())) + " ";
    widths += "]";
    // The identity map makes a code the glyph number within the subset, so the subset must keep
    // the order of f.glyphs.
    pdf.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                        " /FontDescriptor " + pdfRef(descriptor) + " /CIDToGIDMap /Identity /W [" + widths + "] >>");
    pdf.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts [" +
                          pdfRef(cid) + "] /ToUnicode " + pdfRef(unicode) + " >>");
    resources += " " + resourceName(font) + " " + pdfRef(type0);
  }
  return resources + " >>";
}

}  // namespace tpd
