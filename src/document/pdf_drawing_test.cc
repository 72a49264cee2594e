#include "document/pdf_drawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "diagrams/canvas.h"
#include "diagrams/drawings.h"
#include "diagrams/raster.h"
#include "diagrams/vector_check.h"
#include "dialogue/utf8.h"
#include "document/pdf_sink.h"
#include "document/pdf_writer.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

using vector_check::Ink;
using vector_check::pageX;
using vector_check::pageY;

// A PDF of one page of width x height points drawn by `draw`, in the test's
// folder; its path. Reading it (textOf, inkOf) removes it.
std::string pdfOf(const std::string& name, double width, double height, const std::function<void(PdfDrawing&)>& draw) {
  PdfWriter pdf;
  FilesReadWhole files;
  PdfFonts fonts(files);
  PdfDrawing drawing(fonts, height);
  const int catalog = pdf.reserve(), pages = pdf.reserve(), page = pdf.reserve(), contents = pdf.reserve(),
            resources = pdf.reserve();
  draw(drawing);
  EXPECT_TRUE(drawing.ok());
  pdf.stream(contents, "", drawing.takePage());
  pdf.object(page, "<< /Type /Page /Parent " + pdfRef(pages) + " /MediaBox [0 0 " + pdfNumber(width) + " " +
                       pdfNumber(height) + "] /Contents " + pdfRef(contents) + " /Resources " + pdfRef(resources) +
                       " >>");
  pdf.object(pages, "<< /Type /Pages /Kids [" + pdfRef(page) + "] /Count 1 >>");
  pdf.object(resources, "<< /Font " + fonts.write(pdf) + " >>");
  pdf.object(catalog, "<< /Type /Catalog /Pages " + pdfRef(pages) + " >>");
  const std::string path = testing::TempDir() + "/pdf_drawing_test-" + name + ".pdf";
  std::ofstream(path, std::ios::binary) << pdf.finish(catalog, 0);
  return path;
}

std::string textOf(const std::string& pdf) {
  const std::string out = pdf + ".txt";
  EXPECT_EQ(std::system(("pdftotext -raw '" + pdf + "' '" + out + "'").c_str()), 0);
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  std::remove(out.c_str());
  std::remove(pdf.c_str());
  return text.str();
}

// The page rendered at 72 dpi (a pixel a point), ink of the grey.
Ink inkOf(const std::string& pdf) {
  const std::string stem = pdf + "-ink";
  EXPECT_EQ(std::system(("pdftoppm -r 72 -gray -singlefile '" + pdf + "' '" + stem + "'").c_str()), 0);
  std::ifstream in(stem + ".pgm", std::ios::binary);
  std::string magic;
  int max = 0;
  Ink ink;
  in >> magic >> ink.width >> ink.height >> max;
  in.get();
  std::string pixels(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height), '\0');
  in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  for (char p : pixels) ink.v.push_back(1.0 - static_cast<unsigned char>(p) / 255.0);
  std::remove((stem + ".pgm").c_str());
  std::remove(pdf.c_str());
  return ink;
}

// What a reader copies is what was set, in every face: the ToUnicode maps
// give each glyph its character, also a glyph two characters share (the
// face's missing glyph) by the text put beside it; and the faces' advances
// are the table's, so that the SVG sheets break lines where the PDF does.
TEST(PdfDrawingTest, AReaderCopiesTheTextAsSet) {
  const char* samples[] = {"Расчет силовой схемы ТП-Д", "Iн = 88 А; Lдр.ст, мГн", "№ докум. — «Лист» 0,5 °C ±2 ×",
                           "ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л= 380 B", "\u2EA4 x \u2EA5"};
  const std::string pdf = pdfOf("text", 595, 842, [&](PdfDrawing& d) {
    double y = 40;
    FilesReadWhole files;
    PdfFonts measure(files);
    for (Font f : {Font::Sans, Font::SansBold, Font::Mono, Font::MonoBold})
      for (const char* s : samples) {
        d.text(20, y += 20, s, f, 9.0, kBlackInk, false);
        const auto run = measure.encode(f, toU32(s));
        ASSERT_TRUE(run);
        double em = 0.0;
        for (const auto& g : run->glyphs) em += g.advance;
        EXPECT_NEAR(em * 9.0, textWidth(s, f, 9.0), 1e-6) << s;
      }
  });
  const std::string text = textOf(pdf);
  std::size_t at = 0;
  for (int face = 0; face < 4; ++face)
    for (const char* s : samples) {
      std::string wanted = s;  // a reader gives a run of blanks as one
      for (std::size_t blanks; (blanks = wanted.find("  ")) != std::string::npos;) wanted.erase(blanks, 1);
      at = text.find(wanted, at);
      ASSERT_NE(at, std::string::npos) << wanted << " (face " << face << ") in\n" << text;
    }
}

Ink drawn(int circuit, int width) {
  return inkOf(pdfOf("schematic" + std::to_string(circuit) + "-" + std::to_string(width), width, width * 0.75,
                     [&](PdfDrawing& d) { EXPECT_TRUE(drawPdfSchematic(d, circuit, 0, 0, width)); }));
}

// The schematic as the raster draws it, nothing near the box's edge (the
// document's frame runs along it).
TEST(PdfSinkTest, TheSchematicAgreesWithTheRaster) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    SCOPED_TRACE("circuit " + std::to_string(circuit));
    Raster raster;
    ASSERT_TRUE(drawCircuit(circuit, raster));
    const Ink ink = drawn(circuit, 680);
    ASSERT_EQ(ink.width, 680);
    vector_check::expectAgreesWithRaster(ink, raster);
    EXPECT_EQ(vector_check::inkNearEdge(ink, 3), 0);
  }
}

// Every line one width: wires of both directions, a ring at its top and at
// its side (the motor of C = 0); junctions filled, terminals rings.
TEST(PdfSinkTest, LinesOfOneWidthAndDots) {
  vector_check::expectOneLineWidthAndDots(drawn);
}

// The labels are text: the drawing's glyphs, the words a search finds
// (Cyrillic where the drawing has a Latin look-alike).
TEST(PdfSinkTest, LabelsAreFoundAsTheirCyrillicWords) {
  const std::string text = textOf(pdfOf("labels", 595, 842, [&](PdfDrawing& d) {
    ASSERT_TRUE(drawPdfSchematic(d, 6, 40, 40, 515));
    ASSERT_TRUE(drawPdfSchematic(d, 3, 40, 440, 515));
  }));
  for (const char* word : {"Трехфазная мостовая перекрестная схема выпрямления", "Lур1", "Lур2", "Lдр", "~Uс"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
  for (const char* word : {"Трехфaзнaя", "Lyp1", "Uc"}) EXPECT_EQ(text.find(word), std::string::npos) << word;
}

// The path language allows points far outside the drawing and the canvas
// passes huge radii on: the page stays a PDF a reader draws (no number it
// cannot read), and what lies inside is drawn.
TEST(PdfSinkTest, FarAwayPointsAndHugeRadiiStayDrawable) {
  const std::string pdf = pdfOf("far", 680, 510, [&](PdfDrawing& d) {
    PdfSink sink(d, 0, 0, 680);
    DiagramCanvas canvas(sink);
    canvas.beginDrawing();
    vector_check::drawHostileShapes(canvas);
    canvas.putLabel(5, 1, std::string("\xff\xd0x", 3) + "\U0001F600");
  });
  // A reader says what it cannot read (a number like 1e+30 or nan).
  const std::string complaints = pdf + ".err";
  ASSERT_EQ(std::system(("pdftoppm -r 10 '" + pdf + "' >/dev/null 2>'" + complaints + "'").c_str()), 0);
  std::stringstream said;
  said << std::ifstream(complaints).rdbuf();
  std::remove(complaints.c_str());
  EXPECT_EQ(said.str(), "");
  vector_check::expectHostileInk(inkOf(pdf));
}

}  // namespace
}  // namespace tpd
