// A PDF file put together object by object: numbers handed out first (so
// that objects can point at each other in any order), bodies given later,
// streams compressed with zlib; the cross-reference table and the trailer
// at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tpd {

class PdfWriter {
 public:
  // A new object's number.
  int reserve();
  // The object's body: a dictionary, an array, a number...
  void object(int id, std::string body);
  // A stream: `dict` is what goes inside its << >> besides /Length and
  // /Filter; `compress` deflates it (at a low level: fast, small enough).
  void stream(int id, std::string_view dict, std::string_view data, bool compress = true);
  // The whole file, with `root` the catalog and `info` (0: none) the
  // document information.
  std::string finish(int root, int info) const;

 private:
  std::vector<std::string> objects_;  // by number - 1
};

// "n 0 R"
std::string pdfRef(int id);
// A number as a PDF takes it: at most `decimals` (three: a thousandth of a
// point, finer than any device; six where a reader's layout of the text
// depends on it), no trailing zeros.
std::string pdfNumber(double v, int decimals = 3);
void appendPdfNumber(std::string& out, double v, int decimals = 3);
// Four hex digits of v (a glyph id, a UTF-16 unit).
void appendHex4(std::string& out, unsigned v);
// The two bytes of v (a glyph code), high first, as they go into a literal
// string "( )": the bytes it cannot hold as they are (parentheses,
// backslash, line ends) escaped. Half the bytes of hex digits.
void appendCode2(std::string& out, unsigned v);
// A text string (title, bookmark, label): UTF-16BE with its byte order
// mark, in hex.
std::string pdfText(std::string_view utf8);
// The hex digits of UTF-16BE text, no mark, no brackets.
std::string utf16Hex(std::u32string_view text);

}  // namespace tpd
