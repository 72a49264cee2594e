#include "document/pdf_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

namespace tpd {
namespace {

// Every cross-reference entry points at its object's "n 0 obj", startxref
// at the table, and a compressed stream inflates to what was given with
// /Length its bytes.
TEST(PdfWriterTest, TheTableFindsEveryObject) {
  PdfWriter pdf;
  const int catalog = pdf.reserve(), pages = pdf.reserve(), data = pdf.reserve(), raw = pdf.reserve();
  const std::string text(5000, 'x');
  pdf.stream(data, "/Kind (a)", text);
  pdf.stream(raw, "", "BT ET", false);
  pdf.object(pages, "<< /Type /Pages /Kids [] /Count 0 >>");
  pdf.object(catalog, "<< /Type /Catalog /Pages " + pdfRef(pages) + " >>");
  const std::string file = pdf.finish(catalog, 0);
  ASSERT_EQ(file.substr(0, 8), "%PDF-1.5");

  const std::size_t tail = file.rfind("startxref\n");
  ASSERT_NE(tail, std::string::npos);
  const std::size_t xref = std::strtoul(file.c_str() + tail + 10, nullptr, 10);
  ASSERT_EQ(file.compare(xref, 9, "xref\n0 5\n"), 0);
  for (int id = 1; id <= 4; ++id) {
    const std::size_t at = std::strtoul(file.c_str() + xref + 9 + 20 * static_cast<std::size_t>(id), nullptr, 10);
    const std::string head = std::to_string(id) + " 0 obj\n";
    EXPECT_EQ(file.compare(at, head.size(), head), 0) << "object " << id;
  }
  EXPECT_NE(file.find("/Size 5 /Root 1 0 R >>"), std::string::npos);

  const std::size_t dict = file.find("/Kind (a)");
  const std::size_t length = file.rfind("/Length ", dict), begin = file.find("stream\n", dict) + 7;
  const std::size_t size = std::strtoul(file.c_str() + length + 8, nullptr, 10);
  EXPECT_EQ(file.compare(begin + size, 10, "\nendstream"), 0);
  std::string inflated(text.size() + 10, '\0');
  uLongf out = inflated.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &out,
                       reinterpret_cast<const Bytef*>(file.data() + begin), size), Z_OK);
  EXPECT_EQ(inflated.substr(0, out), text);
  EXPECT_LT(size, 200u);
  EXPECT_NE(file.find("<< /Length 5 >>\nstream\nBT ET\nendstream"), std::string::npos);
}

TEST(PdfWriterTest, NumbersAndTextStrings) {
  EXPECT_EQ(pdfNumber(1.0), "1");
  EXPECT_EQ(pdfNumber(-0.0001), "0");
  EXPECT_EQ(pdfNumber(841.8897637795, 6), "841.889764");
  EXPECT_EQ(pdfNumber(12.3456), "12.346");
  EXPECT_EQ(pdfNumber(1.0 / 0.0), "0");
  EXPECT_EQ(pdfNumber(-0.005), "-0.005");
  EXPECT_EQ(pdfNumber(100.0), "100");
  EXPECT_EQ(pdfNumber(-20.5, 6), "-20.5");
  EXPECT_EQ(pdfText("Лист 1"), "<FEFF041B04380441044200200031>");
  EXPECT_EQ(utf16Hex(U"\U0001F600"), "D83DDE00");
}

// A glyph code's two bytes in a literal string: those a reader would take
// for the string's end, an escape or a line end (which it reads as one
// LF) are escaped.
TEST(PdfWriterTest, GlyphCodesInALiteralString) {
  const std::pair<unsigned, std::string> cases[] = {
      {0x0041, std::string("\0A", 2)}, {0x0028, std::string("\0\\(", 3)}, {0x2900, std::string("\\)\0", 3)},
      {0x005C, std::string("\0\\\\", 3)}, {0x0D0A, "\\r\\n"}, {0xFFFF, "\xFF\xFF"}};
  for (const auto& [code, bytes] : cases) {
    std::string out;
    appendCode2(out, code);
    EXPECT_EQ(out, bytes) << code;
  }
}

}  // namespace
}  // namespace tpd
