#include "document/schematic_vector.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/drawings.h"
#include "diagrams/raster.h"
#include "document/cairo_output.h"

namespace tpd {
namespace {

constexpr int kW = 640, kH = 480;

// A grey picture of kW x kH, 0 black .. 255 white.
struct Grey {
  std::vector<int> v = std::vector<int>(kW * kH, 0);
  int at(int x, int y) const { return x < 0 || y < 0 || x >= kW || y >= kH ? 0 : v[y * kW + x]; }
};

// The raster as the PNG of tpd-schematic shows it: each raster row repeated
// down to 480 rows.
Grey rasterPicture(const Raster& r) {
  Grey g;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) g.v[y * kW + x] = r.lit(x, y * Raster::kHeight / kH) ? 255 : 0;
  return g;
}

// The SVG drawn by rsvg-convert at 640x480, read back through cairo.
Grey rsvgPicture(const std::string& svg, const std::string& name) {
  const std::string dir = testing::TempDir();
  const std::string svgPath = dir + "/" + name + ".svg", pngPath = dir + "/" + name + ".png";
  std::ofstream(svgPath, std::ios::binary) << svg;
  const std::string command =
      "rsvg-convert -w 640 -h 480 -b black -o '" + pngPath + "' '" + svgPath + "'";
  Grey g;
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "rsvg-convert failed: " << command;
    return g;
  }
  cairo_surface_t* png = cairo_image_surface_create_from_png(pngPath.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(png) != kW ||
      cairo_image_surface_get_height(png) != kH) {
    ADD_FAILURE() << "unreadable " << pngPath;
    cairo_surface_destroy(png);
    return g;
  }
  cairo_surface_flush(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
      g.v[y * kW + x] = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    }
  cairo_surface_destroy(png);
  std::remove(svgPath.c_str());
  std::remove(pngPath.c_str());
  return g;
}

bool inLabelCell(const Raster& r, int x, int y) {
  const char32_t ch = r.labelAt(y * Raster::kHeight / kH / Raster::kCellSize + 1, x / Raster::kCellSize + 1);
  return ch != 0 && ch != U' ';
}

// Whether a pixel of `other` within (dx, dy) is lit.
bool litNear(const Grey& other, int x, int y, int dx, int dy, int threshold) {
  for (int j = -dy; j <= dy; ++j)
    for (int i = -dx; i <= dx; ++i)
      if (other.at(x + i, y + j) >= threshold) return true;
  return false;
}

// The tolerance. A vector line lies on the exact path, a raster line on the
// nearest pixel: they part by up to half a raster pixel, 0.5 across and 1.2
// down at 640x480. Anti-aliasing spreads a line edge into one more pixel,
// at low grey. So an SVG pixel of half grey or more must have a lit raster
// pixel within 1 across and 2 down, and a lit raster pixel an SVG pixel of
// a quarter grey or more within the same distance. Labels are another font:
// inside a non-blank label cell only the presence of ink is compared.
constexpr int kDx = 1, kDy = 2, kSvgLit = 128, kSvgInk = 64;

TEST(SchematicSvgTest, RasterizedSvgAgreesWithTheRaster) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    SCOPED_TRACE("circuit " + std::to_string(circuit));
    Raster raster;
    ASSERT_TRUE(drawCircuit(circuit, raster));
    const std::string svg = schematicSvg(circuit);
    ASSERT_FALSE(svg.empty());
    const Grey ref = rasterPicture(raster);
    const Grey pic = rsvgPicture(svg, "schematic" + std::to_string(circuit));

    int extraInSvg = 0, missingInSvg = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (inLabelCell(raster, x, y)) continue;
        if (pic.at(x, y) >= kSvgLit && !litNear(ref, x, y, kDx, kDy, 255)) ++extraInSvg;
        if (ref.at(x, y) == 255 && !litNear(pic, x, y, kDx, kDy, kSvgInk)) ++missingInSvg;
      }
    EXPECT_EQ(extraInSvg, 0);
    EXPECT_EQ(missingInSvg, 0);

    for (int row = 1; row <= Raster::kRows; ++row)
      for (int column = 1; column <= Raster::kColumns; ++column) {
        const char32_t ch = raster.labelAt(row, column);
        if (ch == 0 || ch == U' ') continue;
        bool rasterInk = false, svgInk = false;
        for (int line = 0; line < Raster::kCellSize; ++line) rasterInk |= raster.cellBits(row, column, line) != 0;
        const int x0 = (column - 1) * 8, y0 = (row - 1) * kH / Raster::kRows;
        for (int y = y0; y < y0 + kH / Raster::kRows; ++y)
          for (int x = x0; x < x0 + 8; ++x) svgInk |= pic.at(x, y) >= kSvgLit;
        EXPECT_EQ(svgInk, rasterInk) << "label cell " << row << "," << column;
      }
  }
}

TEST(SchematicSvgTest, ElementsAreVectors) {
  const std::string svg = schematicSvg(5);
  // Lines and arcs are paths with a stroke; the labels are glyphs of the
  // font placed where their cells are.
  EXPECT_NE(svg.find("stroke-width"), std::string::npos);
  EXPECT_NE(svg.find("<use xlink:href=\"#glyph"), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos) << "no embedded raster";
  EXPECT_NE(svg.find("width=\"640px\" height=\"480px\""), std::string::npos);
  EXPECT_TRUE(schematicSvg(9).empty());
  EXPECT_TRUE(schematicSvg(-1).empty());
}

// The path language allows points far outside the drawing and the canvas
// passes huge radii on: cairo must stay usable (its fixed-point coordinates
// overflow on such values if they reach it), and what lies inside is drawn.
TEST(CairoSinkTest, FarAwayPointsAndHugeRadiiLeaveCairoWell) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  {
    CairoSink sink(cr, 0, 0, 640, Colour{1, 1, 1}, Colour{0, 0, 0});
    DiagramCanvas canvas(sink);
    canvas.beginDrawing();
    canvas.drawPath("bm-99999999999,100 m99999999999,100");  // crosses the drawing at y = 100
    canvas.drawPath("bm5,190 r99999999999999999999999999 l9999999999999999999999999");
    canvas.drawCircle(320.0f, 10.0f + 1e6f * 107.0f / 256.0f, 1e6f);
    canvas.drawCircle(1e30f, 1e30f, 5.0f);
    canvas.drawArc(0.0f, 0.0f, 3e38f, -3e38f, 3e38f);
    canvas.drawArc(100.0f, 100.0f, 0.0f, 0.0f, 1.0f);
    canvas.drawCircle(100.0f, 100.0f, -10.0f);
    canvas.putLabel(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), "zz");
    canvas.putLabel(5, 1, std::string("\xff\xd0x", 3) + "\U0001F600");
  }
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << cairo_status_to_string(cairo_status(cr));
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto white = [&](int x, int y) { return data[y * stride + 4 * x + 1] > 128; };
  EXPECT_TRUE(white(320, static_cast<int>(100.5 * 2.4))) << "the long line through the drawing";
  EXPECT_TRUE(white(600, static_cast<int>(190.5 * 2.4))) << "the line to the far right";
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The font caches go at the end, as in the programs.
struct FontCaches : testing::Environment {
  void TearDown() override { releaseFontCaches(); }
};
const auto* const kFontCaches = testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
}  // namespace tpd
