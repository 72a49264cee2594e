#include "document/font_metrics.h"

#include <algorithm>

#include "dialogue/utf8.h"
#include "document/font_metrics_data.h"

namespace tpd {

const char* fontFamily(Font font) {
  return font == Font::Mono || font == Font::MonoBold ? "DejaVu Sans Mono" : "DejaVu Sans";
}

bool fontBold(Font font) { return font == Font::SansBold || font == Font::MonoBold; }

double advanceEm(Font font, char32_t ch) {
  const FaceMetrics& face = kFaceMetrics[static_cast<int>(font)];
  const FaceAdvance* end = face.advances + face.count;
  const FaceAdvance* it =
      std::lower_bound(face.advances, end, ch, [](const FaceAdvance& a, char32_t c) { return a.code < c; });
  const unsigned units = it != end && it->code == ch ? it->advance : face.missing;
  return static_cast<double>(units) / static_cast<double>(face.unitsPerEm);
}

double textWidth(std::string_view utf8, Font font, double size) {
  double em = 0.0;
  for (char32_t ch : toU32(utf8)) em += advanceEm(font, ch);
  return em * size;
}

}  // namespace tpd
