/*
 * Reads a TrueType file in place through big-endian readers and writes a smaller one from it. The
 * constructor finds the tables, checks their lengths and sets ok_ last; the lookups then work from
 * the offsets and counts it stored. subset() settles the glyph list while it copies outlines,
 * since composites lengthen it, then builds loca, hmtx and the counts from the final list, and
 * last writes the directory and the tables with their checksums.
 */
#include "document/truetype_font.h"

#include <algorithm>
#include <array>

namespace tpd {

namespace {

// A read past the end gives 0, so a truncated subtable reads as zeros.
std::uint32_t u16(std::string_view d, std::size_t at) {
  if (at + 2 > d.size()) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at]) << 8 | static_cast<unsigned char>(d[at + 1]));
}
std::uint32_t u32(std::string_view d, std::size_t at) { return u16(d, at) << 16 | u16(d, at + 2); }
int s16(std::string_view d, std::size_t at) { return static_cast<std::int16_t>(u16(d, at)); }

void put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v >> 8 & 0xFF);
  s += static_cast<char>(v & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v >> 16);
  put16(s, v & 0xFFFF);
}
void set32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i) & 0xFF);
}

// Sums big-endian 32-bit words modulo 2^32. A short tail counts as the high bytes of a last word:
// a lone 0x12 adds 0x12000000.
std::uint32_t checksum(std::string_view d) {
  const auto* p = reinterpret_cast<const unsigned char*>(d.data());
  const std::size_t whole = d.size() / 4 * 4;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < whole; i += 4)
    sum += static_cast<std::uint32_t>(p[i]) << 24 | static_cast<std::uint32_t>(p[i + 1]) << 16 |
           static_cast<std::uint32_t>(p[i + 2]) << 8 | p[i + 3];
  for (std::size_t k = whole; k < d.size(); ++k)  // the tail padded with zeros
    sum += static_cast<std::uint32_t>(p[k]) << (24 - 8 * (k - whole));
  return sum;
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::string_view bytes) : data_(bytes) {
  const std::string_view d = data_;
  const std::string_view head = tableBytes("head"), hhea = tableBytes("hhea"), maxp = tableBytes("maxp");
  loca_ = table("loca");
  glyf_ = table("glyf");
  hmtx_ = table("hmtx");
  // These lengths cover the fixed offsets read below and the bytes subset() overwrites in its
  // copies of head, hhea and maxp.
  if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || loca_.length == 0 || glyf_.length == 0 ||
      hmtx_.length < 4)
    return;
  unitsPerEm_ = static_cast<int>(u16(head, 18));
  for (int i = 0; i < 4; ++i) box_[i] = s16(head, 36 + 2 * static_cast<std::size_t>(i));
  longLoca_ = s16(head, 50);
  ascent_ = s16(hhea, 4);
  descent_ = s16(hhea, 6);
  metrics_ = static_cast<int>(u16(hhea, 34));
  glyphs_ = static_cast<int>(u16(maxp, 4));
  // One entry more than the glyphs, as a glyph ends where the next starts: 3 glyphs in the short
  // form need 8 bytes.
  const std::uint32_t locaNeeded = static_cast<std::uint32_t>(glyphs_ + 1) * (longLoca_ ? 4u : 2u);
  if (unitsPerEm_ == 0 || metrics_ == 0 || metrics_ > glyphs_ || loca_.length < locaNeeded ||
      hmtx_.length < static_cast<std::uint32_t>(metrics_) * 4u)
    return;
  const Table cmap = table("cmap");
  for (std::uint32_t i = 0, n = u16(d, cmap.offset + 2); i < n && cmap.length; ++i) {
    const std::size_t rec = cmap.offset + 4 + 8 * static_cast<std::size_t>(i);
    const std::uint32_t platform = u16(d, rec), encoding = u16(d, rec + 2), at = cmap.offset + u32(d, rec + 4);
    const std::uint32_t format = u16(d, at);
    // The Windows Unicode subtables: format 4 covers the BMP, format 12 the whole range. With
    // neither, the font still passes and glyph() answers 0.
    if (platform == 3 && encoding == 1 && format == 4) cmap4_ = at;
    if (platform == 3 && encoding == 10 && format == 12) cmap12_ = at;
  }
  ok_ = true;
}

TrueTypeFont::Table TrueTypeFont::table(std::string_view tag) const {
  const std::string_view d = data_;
  for (std::uint32_t i = 0, n = u16(d, 4); i < n; ++i) {
    const std::size_t rec = 12 + 16 * static_cast<std::size_t>(i);
    if (rec + 16 > d.size()) break;
    if (d.substr(rec, 4) != tag) continue;
    const std::uint32_t offset = u32(d, rec + 8), length = u32(d, rec + 12);
    // Compared by subtraction, so that a huge offset plus length cannot wrap past the test; a
    // table that does not fit counts as absent.
    if (offset > d.size() || length > d.size() - offset) return {};
    return {offset, length};
  }
  return {};
}

std::string_view TrueTypeFont::tableBytes(std::string_view tag) const {
  const Table t = table(tag);
  return data_.substr(t.offset, t.length);
}

std::uint16_t TrueTypeFont::glyph(char32_t ch) const {
  const std::string_view d = data_;
  std::uint32_t g = 0;
  if (cmap12_) {
    // Groups of start, end, first glyph, sorted.
    std::uint32_t lo = 0, hi = u32(d, cmap12_ + 12);
    while (lo < hi) {
      const std::uint32_t mid = (lo + hi) / 2;
      const std::size_t at = cmap12_ + 16 + 12 * static_cast<std::size_t>(mid);
      if (ch < u32(d, at)) hi = mid;
      else if (ch > u32(d, at + 4)) lo = mid + 1;
      else {
        // A group maps consecutive characters to consecutive glyphs: start 0x410 with first glyph
        // 100 gives 102 for 0x412.
        g = u32(d, at + 8) + (ch - u32(d, at));
        break;
      }
    }
  } else if (cmap4_ && ch <= 0xFFFF) {
    const std::uint32_t segs = u16(d, cmap4_ + 6) / 2;
    // Four parallel arrays of 16-bit values; the extra 2 skips the padding word after the end
    // codes.
    const std::size_t ends = cmap4_ + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs,
                      ranges = deltas + 2 * segs;
    std::uint32_t lo = 0, hi = segs;
    while (lo < hi) {  // the first segment whose end is at or past ch
      const std::uint32_t mid = (lo + hi) / 2;
      if (u16(d, ends + 2 * mid) < ch) lo = mid + 1;
      else hi = mid;
    }
    if (lo < segs && u16(d, starts + 2 * lo) <= ch) {
      const std::uint32_t delta = u16(d, deltas + 2 * lo), range = u16(d, ranges + 2 * lo);
      if (range == 0) {
        // The sum wraps at 16 bits, so a delta can also shift down: 0x41 with delta 0xFFE3 gives
        // 0x24.
        g = (ch + delta) & 0xFFFF;
      } else {
        // The range is a byte distance from its own entry in the array, hence that entry's address
        // in the sum. A stored 0 means no glyph and takes no delta.
        const std::uint32_t raw = u16(d, ranges + 2 * lo + range + 2 * (ch - u16(d, starts + 2 * lo)));
        g = raw ? (raw + delta) & 0xFFFF : 0;
      }
    }
  }
  return g < static_cast<std::uint32_t>(glyphs_) ? static_cast<std::uint16_t>(g) : 0;
}

int TrueTypeFont::advance(std::uint16_t glyph) const {
  // Glyphs past the last full metric share its advance: with metrics_ 3, glyph 7 reads entry 2.
  const int i = std::min(static_cast<int>(glyph), metrics_ - 1);
  return static_cast<int>(u16(data_, hmtx_.offset + 4 * static_cast<std::size_t>(i)));
}

std::uint32_t TrueTypeFont::glyphOffset(int glyph) const {
  return longLoca_ ? u32(data_, loca_.offset + 4 * static_cast<std::size_t>(glyph))
                   : 2 * u16(data_, loca_.offset + 2 * static_cast<std::size_t>(glyph));
}

std::string TrueTypeFont::subset(std::vector<std::uint16_t> glyphs) const {
  if (!ok_ || glyphs.empty() || glyphs.size() > 0xFFFF) return {};
  const std::string_view d = data_;
  auto bytesOf = [&](std::uint32_t g) {
    // Clamped to glyf, and a reversed pair gives an empty outline, so the view stays within the
    // table.
    const std::uint32_t a = std::min(glyphOffset(static_cast<int>(g)), glyf_.length),
                        b = std::min(glyphOffset(static_cast<int>(g) + 1), glyf_.length);
    return d.substr(glyf_.offset + a, b > a ? b - a : 0);
  };
  // By glyph of the file: its number in the subset plus one, 0 for none yet.
  std::vector<std::uint16_t> number(static_cast<std::size_t>(glyphs_), 0);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i] >= glyphs_) glyphs[i] = 0;
    // A glyph listed twice keeps both places, and references go to the first: in {0, 5, 5}, glyph
    // 5 has number 2, which is index 1.
    if (!number[glyphs[i]]) number[glyphs[i]] = static_cast<std::uint16_t>(i + 1);
  }
  // The glyphs in their new order, each padded to four bytes; a composite
  // glyph's components (and theirs) added at the end as they turn up, and
  // its references renumbered.
  std::string glyf;
  std::vector<std::uint32_t> starts;
  // The size is read anew each turn, so components appended below are copied in their turn. The
  // number table keeps a shared component from being added twice, which also ends a cycle of
  // references.
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    starts.push_back(static_cast<std::uint32_t>(glyf.size()));
    const std::string_view g = bytesOf(glyphs[i]);
    const std::size_t at0 = glyf.size();
    glyf += g;
    glyf.resize((glyf.size() + 3) / 4 * 4, '\0');
    // A negative contour count marks a composite; its component records start after the ten-byte
    // header.
    if (g.size() < 10 || s16(g, 0) >= 0) continue;
    for (std::size_t at = 10; at + 4 <= g.size();) {
      const std::uint32_t flags = u16(g, at), component = u16(g, at + 2);
      std::uint32_t to = 0;  // the missing glyph for a reference out of the font
      if (component < static_cast<std::uint32_t>(glyphs_)) {
        if (!number[component] && glyphs.size() < 0xFFFF) {
          glyphs.push_back(static_cast<std::uint16_t>(component));
          number[component] = static_cast<std::uint16_t>(glyphs.size());
        }
        to = number[component] ? number[component] - 1u : 0u;
      }
      // Patched in the copy only; g still views the source font.
      glyf[at0 + at + 2] = static_cast<char>(to >> 8);
      glyf[at0 + at + 3] = static_cast<char>(to & 0xFF);
      // Flag 0x1 makes the two arguments words instead of bytes; 0x8, 0x40 and 0x80 add one, two
      // or four 16-bit scale values. Word arguments with a single scale take 4 + 4 + 2 = 10 bytes.
      at += 4 + ((flags & 0x1) ? 4 : 2) + ((flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
      if (!(flags & 0x20)) break;
    }
  }
  const auto count = static_cast<std::uint32_t>(glyphs.size());
  starts.push_back(static_cast<std::uint32_t>(glyf.size()));
  // Offsets in loca halved (the short form) when the glyphs allow it.
  const bool shortLoca = glyf.size() < 0x20000;
  std::string loca, hmtx;
  for (std::uint32_t start : starts) shortLoca ? put16(loca, start / 2) : put32(loca, start);
  // Every glyph with an advance of its own.
  const std::string_view metrics = tableBytes("hmtx");
  const auto last = static_cast<std::size_t>(metrics_ - 1);
  for (std::uint16_t g : glyphs) {
    const std::size_t own = std::min<std::size_t>(g, last);
    hmtx += metrics.substr(4 * own, 2);
    // Glyphs past the last full metric have only a side bearing, stored after the full entries:
    // with last 2, glyph 5 reads at 4 * 3 + 2 * 2 = 16.
    hmtx += g <= last ? metrics.substr(4 * own + 2, 2) : metrics.substr(4 * (last + 1) + 2 * (g - last - 1), 2);
  }
  std::string maxp(tableBytes("maxp")), hhea(tableBytes("hhea")), head(tableBytes("head"));
  maxp[4] = static_cast<char>(count >> 8);
  maxp[5] = static_cast<char>(count & 0xFF);
  hhea[34] = static_cast<char>(count >> 8);
  hhea[35] = static_cast<char>(count & 0xFF);
  set32(head, 8, 0);  // checkSumAdjustment, set below
  // Must match the form loca was written in, or a reader would misplace the outlines.
  head[50] = 0;
  head[51] = shortLoca ? 0 : 1;

  struct Out {
    const char* tag;
    std::string_view bytes;
  };
  // In order of tag, as the directory is searched. The entries view the local strings, which must
  // not change from here on.
  Out tables[] = {{"cvt ", tableBytes("cvt ")}, {"fpgm", tableBytes("fpgm")}, {"glyf", glyf}, {"head", head},
                  {"hhea", hhea},               {"hmtx", hmtx},               {"loca", loca}, {"maxp", maxp},
                  {"prep", tableBytes("prep")}};
  std::uint32_t n = 0, size = 0;
  for (const Out& t : tables)
    if (!t.bytes.empty()) ++n, size += static_cast<std::uint32_t>((t.bytes.size() + 3) / 4 * 4);
  std::string out;
  out.reserve(12 + 16 * n + size);
  std::uint32_t power = 1, log2 = 0;
  while (power * 2 <= n) power *= 2, ++log2;
  put32(out, 0x00010000);
  put16(out, n);
  // The directory's binary search figures: 9 tables give power 8 and log2 3, so 128, 3 and 16 are
  // written.
  put16(out, power * 16);
  put16(out, log2);
  put16(out, n * 16 - power * 16);
  // The tables' sums make the file's (each starts on four bytes, padded).
  std::uint32_t offset = 12 + 16 * n, sum = 0;
  std::size_t headAt = 0;
  for (const Out& t : tables) {
    if (t.bytes.empty()) continue;
    const std::uint32_t own = checksum(t.bytes);
    out += t.tag;
    put32(out, own);
    put32(out, offset);
    put32(out, static_cast<std::uint32_t>(t.bytes.size()));
    if (t.bytes.data() == head.data()) headAt = offset;
    sum += own;
    offset += static_cast<std::uint32_t>((t.bytes.size() + 3) / 4 * 4);
  }
  // Only the directory is in out at this point, so nothing is summed twice.
  sum += checksum(out);
  for (const Out& t : tables) {
    out += t.bytes;
    out.resize((out.size() + 3) / 4 * 4, '\0');
  }
  // Makes the finished file sum to 0xB1B0AFBA; head's own directory checksum stays the one taken
  // with this field zero.
  set32(out, headAt + 8, 0xB1B0AFBAu - sum);
  return out;
}

}  // namespace tpd
