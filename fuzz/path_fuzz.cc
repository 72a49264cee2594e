// The drawing interpreter on any path string, and the other primitives on
// any numbers and label text taken from the same bytes. Nothing may crash,
// and nothing may be written outside the raster's pixels.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "diagrams/canvas.h"
#include "diagrams/raster.h"
#include "fuzz_check.h"

namespace {

// The label table lies right behind the pixels, inside the same object, where
// the sanitizer does not look: a path that wrote past the last pixel row
// would show up here.
bool noLabels(const tpd::Raster& r) {
  for (int row = 1; row <= tpd::Raster::kRows; ++row)
    for (int col = 1; col <= tpd::Raster::kColumns; ++col)
      if (r.labelAt(row, col) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // On the heap, so that a write before or after it is an address error.
  auto raster = std::make_unique<tpd::Raster>();
  tpd::DiagramCanvas canvas(*raster);
  canvas.beginDrawing();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  canvas.drawPath(text);
  FUZZ_CHECK(noLabels(*raster));
  // A second string continues from where the first left the pen.
  canvas.drawPath(text);
  FUZZ_CHECK(noLabels(*raster));

  if (size >= 5 * sizeof(float)) {
    float f[5];
    std::memcpy(f, data, sizeof f);
    canvas.drawArc(f[0], f[1], f[2], f[3], f[4]);
    canvas.drawCircle(f[0], f[1], f[2]);
    canvas.drawLine(f[0], f[1], f[3], f[4]);
    FUZZ_CHECK(noLabels(*raster));
  }
  if (size >= 2) {
    canvas.putLabel(static_cast<std::int8_t>(data[0]), static_cast<std::int8_t>(data[1]),
                    text.substr(2));
    canvas.putLabel(text);
  }
  return 0;
}
