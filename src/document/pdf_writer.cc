/*
 * Keeps the bodies of a PDF's objects in memory and joins them into one string. A number from
 * reserve names a slot, object and stream fill slots in whatever order suits the caller, and
 * finish walks them by number, noting the offset of each for the table at the end. The free
 * functions turn numbers, glyph codes and text into the syntax that goes into those bodies.
 */
#include "document/pdf_writer.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "dialogue/utf8.h"

namespace tpd {

// Numbers start at 1, the list's size after the new slot, so 0 stays free to mean "none".
int PdfWriter::reserve() {
  objects_.emplace_back();
  return static_cast<int>(objects_.size());
}

// The id must come from reserve, as the index is not checked; a second body for the same id
// replaces the first.
void PdfWriter::object(int id, std::string body) { objects_[static_cast<std::size_t>(id - 1)] = std::move(body); }

// When zlib fails at any step, compress turns false and the data goes in as given, without a
// /Filter.
void PdfWriter::stream(int id, std::string_view dict, std::string_view data, bool compress) {
  std::unique_ptr<char[]> packed;  // not cleared: deflate writes over it
  if (compress) {
    // The fastest level, a window of 8 KiB and small tables: set up and
    // run in little time, still a third of the bytes or less.
    z_stream z{};
    compress = deflateInit2(&z, 1, Z_DEFLATED, 13, 6, Z_DEFAULT_STRATEGY) == Z_OK;
    if (compress) {
      // Room for the worst case, so that a single deflate call with Z_FINISH can reach the
      // stream's end.
      const uLong bound = deflateBound(&z, static_cast<uLong>(data.size()));
      packed.reset(new char[bound]);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
      z.avail_in = static_cast<uInt>(data.size());
      z.next_out = reinterpret_cast<Bytef*>(packed.get());
      z.avail_out = static_cast<uInt>(bound);
      compress = deflate(&z, Z_FINISH) == Z_STREAM_END;
      deflateEnd(&z);
      // From here data views packed, which is why packed is declared outside this block: it must
      // live until the body is built.
      if (compress) data = std::string_view(packed.get(), z.total_out);
    }
  }
  std::string body;
  body.reserve(data.size() + dict.size() + 64);
  // The length counts the bytes after packing, without the line end put before endstream.
  body += "<< /Length " + std::to_string(data.size()) + (compress ? " /Filter /FlateDecode" : "");
  if (!dict.empty()) body += " " + std::string(dict);
  body += " >>\nstream\n";
  body += data;
  body += "\nendstream";
  object(id, std::move(body));
}

std::string PdfWriter::finish(int root, int info) const {
  std::string out = "%PDF-1.5\n%\xB5\xED\xAE\xFB\n";
  std::size_t size = 200;  // the trailer's
  for (const std::string& o : objects_) size += o.size() + 60;  // with its number, "endobj" and its entry
  out.reserve(size);
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n";
    // A number reserved but given no body becomes null, so the table has no gap and references to
    // it still resolve.
    out += objects_[i].empty() ? "null" : objects_[i];
    out += "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t at : offsets) {
    // Each entry takes exactly 20 bytes, as readers find one by multiplying its number.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " + pdfRef(root);
  if (info) out += " /Info " + pdfRef(info);
  out += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string pdfRef(int id) { return std::to_string(id) + " 0 R"; }

std::string pdfNumber(double v, int decimals) {
  std::string s;
  appendPdfNumber(s, v, decimals);
  return s;
}

void appendPdfNumber(std::string& out, double v, int decimals) {
  // By hand, not printf: a page has tens of thousands of them.
  static constexpr double kScale[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const double scaled = std::round(v * kScale[decimals]);
  // NaN, infinity and huge values become 0; what passes fits a long long.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9e15) {
    out += '0';
    return;
  }
  long long n = static_cast<long long>(scaled);
  // Tested after rounding, so -0.0001 at three decimals gives "0", not "-0".
  if (n == 0) {
    out += '0';
    return;
  }
  const bool negative = n < 0;
  if (negative) n = -n;
  // The digits from the last, then the number read off the buffer's end.
  char buf[32];
  // Filled backwards: -20.5 at six decimals is 20500000, loses five zeros to become 205, then
  // yields 5, the point, 0, 2 and the sign.
  char* at = buf + sizeof buf;
  int cut = 0;  // trailing zeros of the fraction, left out
  while (cut < decimals && n % 10 == 0) n /= 10, ++cut;
  for (int i = cut; i < decimals; ++i, n /= 10) *--at = static_cast<char>('0' + n % 10);
  if (cut < decimals) *--at = '.';
  // Runs at least once, giving the 0 before the point in 0.005.
  do *--at = static_cast<char>('0' + n % 10);
  while ((n /= 10) > 0);
  if (negative) *--at = '-';
  out.append(at, static_cast<std::size_t>(buf + sizeof buf - at));
}

// Only the low 16 bits are written.
void appendHex4(std::string& out, unsigned v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const char digits[4] = {kDigits[v >> 12 & 0xF], kDigits[v >> 8 & 0xF], kDigits[v >> 4 & 0xF], kDigits[v & 0xF]};
  out.append(digits, 4);
}

void appendCode2(std::string& out, unsigned v) {
  const auto plain = [](unsigned byte) {
    return byte != '(' && byte != ')' && byte != '\\' && byte != '\r' && byte != '\n';
  };
  if (plain(v >> 8 & 0xFF) && plain(v & 0xFF)) {  // nearly every code
    const char bytes[2] = {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
    out.append(bytes, 2);
    return;
  }
  for (const unsigned byte : {v >> 8 & 0xFF, v & 0xFF}) {
    switch (byte) {
      case '(':
      case ')':
      case '\\':
        out += '\\';
        out += static_cast<char>(byte);
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += static_cast<char>(byte);
    }
  }
}

std::string utf16Hex(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) {
    // Lone surrogates and values past Unicode's end become the replacement character.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
    if (ch >= 0x10000) {
      // U+1F600 leaves 0xF600: its upper bits 0x3D give D83D, its low ten 0x200 give DE00.
      const char32_t v = ch - 0x10000;
      appendHex4(out, static_cast<unsigned>(0xD800 + (v >> 10)));
      appendHex4(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    } else {
      appendHex4(out, static_cast<unsigned>(ch));
    }
  }
  return out;
}

std::string pdfText(std::string_view utf8) { return "<FEFF" + utf16Hex(toU32(utf8)) + ">"; }

}  // namespace tpd
