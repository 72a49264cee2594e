#include "document/font_metrics.h"

#include <algorithm>
#include <string>

#include "dialogue/utf8.h"
#include "document/font_metrics_data.h"

namespace tpd {

const char* fontFamily(Font font) {
  return font == Font::Mono || font == Font::MonoBold ? "DejaVu Sans Mono" : "DejaVu Sans";
}

bool fontBold(Font font) { return font == Font::SansBold || font == Font::MonoBold; }

namespace {

// The advances of the characters below U+0500 (Latin, Greek, Cyrillic: all
// the document's text but a few signs) in a table of their own, by code:
// text is measured many times over while it is set.
constexpr char32_t kDirect = 0x500;

struct DirectAdvances {
  unsigned short units[4][kDirect];
  DirectAdvances() {
    for (int f = 0; f < 4; ++f) {
      const FaceMetrics& face = kFaceMetrics[f];
      unsigned i = 0;
      for (char32_t ch = 0; ch < kDirect; ++ch) {
        while (i < face.count && face.advances[i].code < ch) ++i;
        units[f][ch] = i < face.count && face.advances[i].code == ch ? face.advances[i].advance : face.missing;
      }
    }
  }
};

}  // namespace

double advanceEm(Font font, char32_t ch) {
  const FaceMetrics& face = kFaceMetrics[static_cast<int>(font)];
  unsigned units;
  if (ch < kDirect) {
    static const DirectAdvances direct;
    units = direct.units[static_cast<int>(font)][ch];
  } else {
    const FaceAdvance* end = face.advances + face.count;
    const FaceAdvance* it =
        std::lower_bound(face.advances, end, ch, [](const FaceAdvance& a, char32_t c) { return a.code < c; });
    units = it != end && it->code == ch ? it->advance : face.missing;
  }
  return static_cast<double>(units) / static_cast<double>(face.unitsPerEm);
}

double textEm(std::string_view utf8, Font font, double start) {
  // Decoded into storage kept from one text to the next.
  thread_local std::u32string text;
  toU32(utf8, text);
  double em = start;
  for (char32_t ch : text) em += advanceEm(font, ch);
  return em;
}

double textWidth(std::string_view utf8, Font font, double size) { return textEm(utf8, font) * size; }

}  // namespace tpd
