#include "document/schematic_vector.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/drawings.h"
#include "diagrams/raster.h"
#include "diagrams/vector_check.h"
#include "document/cairo_output.h"

namespace tpd {
namespace {

using vector_check::Ink;
using vector_check::pageX;
using vector_check::pageY;

constexpr Colour kBlack{0, 0, 0}, kWhite{1, 1, 1};

// A cairo picture of width x height, ink of the green channel.
Ink inkOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Ink ink;
  ink.width = cairo_image_surface_get_width(surface);
  ink.height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x) {
      const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
      ink.v.push_back(1.0 - static_cast<double>((p >> 8) & 0xFF) / 255.0);
    }
  return ink;
}

// Circuit `circuit` drawn by drawSchematic on an image of width x width*3/4.
Ink drawn(int circuit, int width) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, width * 3 / 4);
  cairo_t* cr = cairo_create(surface);
  EXPECT_TRUE(drawSchematic(cr, circuit, 0, 0, width, kBlack, kWhite));
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  const Ink ink = inkOf(surface);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ink;
}

TEST(SchematicPdfTest, DrawingAgreesWithTheRaster) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    SCOPED_TRACE("circuit " + std::to_string(circuit));
    Raster raster;
    ASSERT_TRUE(drawCircuit(circuit, raster));
    vector_check::expectAgreesWithRaster(drawn(circuit, 680), raster);
  }
}

// Every line one width: wires of both directions, a ring at its top and at
// its side (the motor of C = 0); labels and lines off the box's edge, along
// which the document draws its frame; junctions filled, terminals rings.
TEST(SchematicPdfTest, OneLineWidthMarginAndDots) {
  vector_check::expectOneLineWidthAndDots(drawn);
  for (int circuit = 0; circuit < kCircuitCount; ++circuit)
    EXPECT_EQ(vector_check::inkNearEdge(drawn(circuit, 640), 3), 0) << "circuit " << circuit;
}

// In the PDF the labels are text: the drawing's glyphs, the words a search
// finds (Cyrillic where the drawing has a Latin look-alike).
TEST(SchematicPdfTest, LabelsAreFoundAsTheirCyrillicWords) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &pdf, 595, 842);
  cairo_t* cr = cairo_create(surface);
  ASSERT_TRUE(drawSchematic(cr, 6, 40, 40, 515, kBlack, kWhite));
  cairo_show_page(cr);
  ASSERT_TRUE(drawSchematic(cr, 3, 40, 40, 515, kBlack, kWhite));
  ASSERT_TRUE(finishDrawing(cr, surface));
  const std::string dir = testing::TempDir();
  const std::string pdfPath = dir + "/labels.pdf", textPath = dir + "/labels.txt";
  std::ofstream(pdfPath, std::ios::binary) << pdf;
  ASSERT_EQ(std::system(("pdftotext '" + pdfPath + "' '" + textPath + "'").c_str()), 0);
  std::stringstream text;
  text << std::ifstream(textPath).rdbuf();
  for (const char* word : {"Трехфазная мостовая перекрестная схема выпрямления", "Lур1", "Lур2", "Lдр", "~Uс"})
    EXPECT_NE(text.str().find(word), std::string::npos) << word << " in\n" << text.str();
  for (const char* word : {"Трехфaзнaя", "Lyp1", "Uc"}) EXPECT_EQ(text.str().find(word), std::string::npos) << word;
  std::remove(pdfPath.c_str());
  std::remove(textPath.c_str());
}

// The path language allows points far outside the drawing and the canvas
// passes huge radii on: cairo must stay usable (its fixed-point coordinates
// overflow on such values if they reach it), and what lies inside is drawn.
TEST(CairoSinkTest, FarAwayPointsAndHugeRadiiLeaveCairoWell) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 680, 510);
  cairo_t* cr = cairo_create(surface);
  {
    CairoSink sink(cr, 0, 0, 680, kBlack, kWhite);
    DiagramCanvas canvas(sink);
    canvas.beginDrawing();
    vector_check::drawHostileShapes(canvas);
    canvas.putLabel(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), "zz");
    canvas.putLabel(5, 1, std::string("\xff\xd0x", 3) + "\U0001F600");
  }
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << cairo_status_to_string(cairo_status(cr));
  const Ink pic = inkOf(surface);
  vector_check::expectHostileInk(pic);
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
