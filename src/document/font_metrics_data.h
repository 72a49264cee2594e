// The advance table of the document's four faces (font_metrics_data.cc,
// written by tpd_metrics_gen from the font files).
#pragma once

namespace tpd {

struct FaceAdvance {
  char32_t code;
  unsigned short advance;  // in font units
};

struct FaceMetrics {
  unsigned unitsPerEm;
  unsigned short missing;  // the advance of the replacement glyph
  const FaceAdvance* advances;  // sorted by code
  unsigned count;
};

// Sans, Sans Bold, Sans Mono, Sans Mono Bold, in the order of Font.
extern const FaceMetrics kFaceMetrics[4];

}  // namespace tpd
