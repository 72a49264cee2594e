#include "document/pdf_writer.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>

#include "dialogue/utf8.h"

namespace tpd {

int PdfWriter::reserve() {
  objects_.emplace_back();
  return static_cast<int>(objects_.size());
}

void PdfWriter::object(int id, std::string body) { objects_[static_cast<std::size_t>(id - 1)] = std::move(body); }

void PdfWriter::stream(int id, std::string_view dict, std::string_view data, bool compress) {
  std::string packed;
  if (compress) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    packed.resize(size);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), 1) == Z_OK) {
      packed.resize(size);
      data = packed;
    } else {
      compress = false;
    }
  }
  std::string body = "<< /Length " + std::to_string(data.size()) + (compress ? " /Filter /FlateDecode" : "");
  if (!dict.empty()) body += " " + std::string(dict);
  body += " >>\nstream\n";
  body += data;
  body += "\nendstream";
  object(id, std::move(body));
}

std::string PdfWriter::finish(int root, int info) const {
  std::string out = "%PDF-1.5\n%\xB5\xED\xAE\xFB\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n";
    out += objects_[i].empty() ? "null" : objects_[i];
    out += "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t at : offsets) {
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
  if (!std::isfinite(v)) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string utf16Hex(std::u32string_view text) {
  std::string out;
  char buf[12];
  for (char32_t ch : text) {
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
    if (ch >= 0x10000) {
      const char32_t v = ch - 0x10000;
      std::snprintf(buf, sizeof buf, "%04X%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                    static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    } else {
      std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(ch));
    }
    out += buf;
  }
  return out;
}

std::string pdfText(std::string_view utf8) { return "<FEFF" + utf16Hex(toU32(utf8)) + ">"; }

}  // namespace tpd
