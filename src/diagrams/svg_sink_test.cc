#include "diagrams/svg_sink.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/drawings.h"
#include "diagrams/raster.h"
#include "diagrams/vector_check.h"

namespace tpd {
namespace {

using vector_check::Ink;
using vector_check::pageX;
using vector_check::pageY;

// The SVG drawn by rsvg-convert at width x height, read back as ink (dark on
// a light paper).
Ink rendered(const std::string& svg, int width, int height, const std::string& name) {
  const std::string dir = testing::TempDir();
  const std::string svgPath = dir + "/" + name + ".svg", pngPath = dir + "/" + name + ".png";
  std::ofstream(svgPath, std::ios::binary) << svg;
  const std::string command = "rsvg-convert -w " + std::to_string(width) + " -h " + std::to_string(height) +
                              " -b white -o '" + pngPath + "' '" + svgPath + "'";
  Ink ink;
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "rsvg-convert failed: " << command;
    return ink;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<png_byte> grey;
  if (png_image_begin_read_from_file(&image, pngPath.c_str())) {
    image.format = PNG_FORMAT_GRAY;
    grey.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) grey.clear();
  }
  std::remove(svgPath.c_str());
  std::remove(pngPath.c_str());
  if (grey.empty() || static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    ADD_FAILURE() << "unreadable " << pngPath;
    return ink;
  }
  ink.width = width;
  ink.height = height;
  for (png_byte g : grey) ink.v.push_back(1.0 - g / 255.0);
  return ink;
}

TEST(SchematicSvgTest, RasterizedSvgAgreesWithTheRaster) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    SCOPED_TRACE("circuit " + std::to_string(circuit));
    Raster raster;
    ASSERT_TRUE(drawCircuit(circuit, raster));
    const std::string svg = schematicSvgDocument(circuit, 680, 510);
    ASSERT_FALSE(svg.empty());
    vector_check::expectAgreesWithRaster(rendered(svg, 680, 510, "agree" + std::to_string(circuit)), raster);
  }
}

// Every line one width: wires of both directions, and a ring (the motor of
// C = 0) at its top and at its side, where a stroke under the pixels' 2.4:1
// would be 2.4 times as thick as across.
TEST(SchematicSvgTest, LinesHaveOneWidthWhateverTheirDirection) {
  constexpr int kW = 1360, kH = 1020;
  const double pen = 1.5 * kW / 680.0;
  const Ink five = rendered(schematicSvgDocument(5, kW, kH), kW, kH, "width5");
  const Ink zero = rendered(schematicSvgDocument(0, kW, kH), kW, kH, "width0");
  struct Probe {
    const char* what;
    const Ink& pic;
    double x, y;  // a point of the drawing on the line
    bool horizontal;
  };
  const Probe probes[] = {
      {"horizontal wire y = 90", five, 250, 90, true},
      {"vertical wire x = 110", five, 110, 100, false},
      {"vertical wire x = 380", five, 380, 120, false},
      {"motor ring, top", zero, 347, 84 - 20 * 107.0 / 256.0, true},
      {"motor ring, left side", zero, 327, 84, false},
  };
  for (const Probe& p : probes) {
    EXPECT_NEAR(vector_check::wireWidth(p.pic, pageX(p.x, kW), pageY(p.y, kW), p.horizontal), pen, 0.25 * pen)
        << p.what;
  }
}

// Labels and lines keep off the edge, where a frame round the picture runs.
TEST(SchematicSvgTest, NothingTouchesTheEdge) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    const Ink pic = rendered(schematicSvg(circuit), 640, 480, "edge" + std::to_string(circuit));
    EXPECT_EQ(vector_check::inkNearEdge(pic, 3), 0) << "circuit " << circuit;
  }
}

// Junctions are filled dots, terminals rings (C = 3: the supply terminals
// above the reactors, their leads ending at the centre; the junctions where
// the leads meet the rows). Probed inside the ring beside the lead: 3 pixels
// right of the centre, the ring's hole reaching 4.5, the lead 1.5.
TEST(SchematicSvgTest, JunctionsAreDotsTerminalsRings) {
  constexpr int kW = 1360, kH = 1020;
  const Ink pic = rendered(schematicSvgDocument(3, kW, kH), kW, kH, "dots3");
  auto inside = [&](DiagramPoint c) {
    return pic.at(static_cast<int>(pageX(c.x, kW) + 3.0), static_cast<int>(pageY(c.y, kW)));
  };
  for (DiagramPoint junction : {DiagramPoint{200, 90}, DiagramPoint{245, 110}, DiagramPoint{290, 130}})
    EXPECT_GT(inside(junction), 0.9) << junction.x << "," << junction.y;
  for (DiagramPoint terminal : {DiagramPoint{200, 42}, DiagramPoint{245, 42}, DiagramPoint{290, 42}})
    EXPECT_LT(inside(terminal), 0.1) << terminal.x << "," << terminal.y;
}

// The text of the document: a title, labels as text in the words a search
// finds, no graphics of another kind.
TEST(SchematicSvgTest, LabelsAreTextInTheirCyrillicWords) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    const std::string svg = schematicSvg(circuit);
    EXPECT_EQ(svg.find("<image"), std::string::npos);
    const std::size_t title = svg.find("<title>");
    ASSERT_NE(title, std::string::npos);
    EXPECT_EQ(svg.substr(title + 7, svg.find("</title>") - title - 7), schematicTitle(circuit));
    // No small Latin letter is left in a text.
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
      const std::size_t from = svg.find('>', at) + 1, to = svg.find("</text>", at);
      for (char c : svg.substr(from, to - from)) EXPECT_FALSE(c >= 'a' && c <= 'z') << circuit << ": " << c;
    }
  }
  EXPECT_EQ(schematicTitle(0), "Трехфазная нулевая схема");
  EXPECT_EQ(schematicTitle(6), "Трехфазная мостовая перекрестная схема выпрямления");
  const std::string six = schematicSvg(6), three = schematicSvg(3);
  for (const char* word : {">Lур1<", ">Lур2<", ">Lдр<", ">Трехфазная мостовая перекрестная схема выпрямления<"})
    EXPECT_NE(six.find(word), std::string::npos) << word;
  EXPECT_NE(three.find(">~Uс<"), std::string::npos);
  EXPECT_NE(six.find("font-family=\"DejaVu Sans Mono, monospace\""), std::string::npos);
}

TEST(SchematicSvgTest, DocumentsOfAnyBoxAndRefusals) {
  EXPECT_NE(schematicSvg(5).find("width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""), std::string::npos);
  EXPECT_NE(schematicSvg(5, 1280).find("width=\"1280\" height=\"960\""), std::string::npos);
  // A wide box: the drawing keeps its proportions, centred.
  const Ink wide = rendered(schematicSvgDocument(5, 1360, 510), 1360, 510, "wide");
  int outside = 0;
  for (int y = 0; y < wide.height; ++y)
    for (int x = 0; x < wide.width; ++x) outside += (x < 340 + 20 || x >= 1020 - 20) && wide.at(x, y) > 0.05;
  EXPECT_EQ(outside, 0) << "ink outside the centred drawing";
  EXPECT_GT(wide.at(340 + static_cast<int>(pageX(250, 680)), static_cast<int>(pageY(90, 680))), 0.5);
  const std::string group = schematicSvgGroup(5, VectorBox{100, 50, 680, 510});
  EXPECT_EQ(group.rfind("<g ", 0), 0u);
  EXPECT_EQ(group.find("<svg"), std::string::npos);
  for (int bad : {-1, 9}) {
    EXPECT_TRUE(schematicSvg(bad).empty());
    EXPECT_TRUE(schematicSvgGroup(bad, VectorBox{0, 0, 640, 480}).empty());
  }
  EXPECT_TRUE(schematicSvgDocument(5, 3, 480).empty());
  EXPECT_TRUE(schematicSvgDocument(5, 640, 1.0 / 0.0).empty());
}

// Far-away points, huge radii and characters XML cannot hold: the writer
// stays well-formed (rsvg-convert, an XML reader, refuses anything else)
// with numbers of the box's size, and what lies on the drawing is drawn.
TEST(SvgSinkTest, FarAwayPointsAndBadCharactersStayWellFormed) {
  SvgSink sink(VectorBox{0, 0, 680, 510}, SvgStyle{});
  DiagramCanvas canvas(sink);
  canvas.beginDrawing();
  vector_check::drawHostileShapes(canvas);
  canvas.putLabel(5, 1, std::string("<&>\"\x01\x7f\xff\xd0x", 9) + "\U0001F600");
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"680\" height=\"510\">" + sink.group() +
                          "</svg>";
  for (std::size_t i = 0; i < svg.size();) {
    // Every number has at most 4 digits before the point.
    std::size_t digits = 0;
    while (i < svg.size() && svg[i] >= '0' && svg[i] <= '9') ++digits, ++i;
    EXPECT_LE(digits, 4u) << svg.substr(i - digits, 20);
    ++i;
  }
  const Ink pic = rendered(svg, 680, 510, "far");
  vector_check::expectHostileInk(pic);
}

}  // namespace
}  // namespace tpd
