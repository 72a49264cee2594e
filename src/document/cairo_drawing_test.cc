#include "document/cairo_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "document/cairo_output.h"

namespace tpd {
namespace {

constexpr Rgb kWhite{1.0, 1.0, 1.0};

// The white pixels within rows top..bottom (inclusive) of the picture.
int whiteIn(cairo_surface_t* surface, int top, int bottom) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface), width = cairo_image_surface_get_width(surface);
  int white = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < width; ++x)
      if ((*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF) == 0xFFFFFF) ++white;
  return white;
}

// Held lines may wait past text they do not touch, never past text they
// do: white text over a black bar must stay on top of it.
TEST(CairoDrawing, TextOverAHeldLineStaysOnTop) {
  struct Case {
    const char* what;
    double baseline, size;  // of the white text; the bar is rows 40..60
    bool upward;
  };
  const Case cases[] = {
      {"across the bar", 58.0, 20.0, false},
      {"only the descenders in it", 38.0, 40.0, false},     // у and р, 0.21 em below
      {"only the capitals' breves in it", 92.0, 40.0, false},  // Й, 0.78-0.93 em above
      {"turned upward across it", 90.0, 20.0, true},
  };
  for (const Case& c : cases) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
    cairo_t* cr = cairo_create(surface);
    {
      CairoDrawing cairoDrawing(cr);
      Drawing& d = cairoDrawing;
      Pen bar;
      bar.width = 20.0;
      d.line(0.0, 50.0, 200.0, 50.0, bar);
      d.text(c.upward ? 100.0 : 10.0, c.baseline, "ЙурЙур", Font::Sans, c.size, kWhite, c.upward);
      cairoDrawing.flush();
    }
    EXPECT_GT(whiteIn(surface, 41, 59), 0) << c.what;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
}

// Lines held past text elsewhere, and lines of two pens, are all drawn.
TEST(CairoDrawing, HeldLinesAreAllStroked) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  {
    CairoDrawing cairoDrawing(cr);
    Drawing& d = cairoDrawing;
    Pen thin, thick;
    thick.width = 4.0;
    d.line(0.0, 10.0, 200.0, 10.0, thin);
    d.text(10.0, 60.0, "текст", Font::Sans, 10.0);
    d.line(0.0, 80.0, 200.0, 80.0, thin);
    d.strokeRect(20.0, 90.0, 100.0, 5.0, thick);
    cairoDrawing.flush();
  }
  EXPECT_LT(whiteIn(surface, 10, 10), 10);
  EXPECT_LT(whiteIn(surface, 80, 80), 10);
  EXPECT_EQ(whiteIn(surface, 90, 90), 200 - 104);  // the rectangle's top, 4 wide
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  releaseFontCaches();
}

}  // namespace
}  // namespace tpd
