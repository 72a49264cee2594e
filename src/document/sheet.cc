#include "document/sheet.h"

#include "dialogue/utf8.h"
#include "document/text_fit.h"

namespace tpd {

namespace {

constexpr double kThick = 1.1, kThin = 0.4;
constexpr double kBlockWidth = 185.0;  // mm, as all the inscription's lengths below

void line(Drawing& d, double x0, double y0, double x1, double y1, double width) {
  Pen pen;
  pen.width = width;
  pen.squareCap = true;
  d.line(x0, y0, x1, y1, pen);
}

constexpr double kPadding = 0.8;  // mm between a cell's rule and its text

// `size`, or the smaller size at which `s` is `width` wide: a name or a
// designation longer than its cell is set smaller rather than cross a rule.
double fittingSize(const std::string& s, double size, double width) {
  const double w = textWidth(s, Font::Sans, size);
  return w > width ? size * width / w : size;
}

// Lengths from the block's top-left corner, in mm.
struct Grid {
  double x, y;  // the corner, in points
  void h(Drawing& cr, double y0, double x0, double x1, double w) const {
    line(cr, x + mm(x0), y + mm(y0), x + mm(x1), y + mm(y0), w);
  }
  void v(Drawing& cr, double x0, double y0, double y1, double w) const {
    line(cr, x + mm(x0), y + mm(y0), x + mm(x0), y + mm(y1), w);
  }
  // A text in the cell (x0, y0) - (x1, y1), its baseline a little above the
  // cell's foot; centred unless `left`; set smaller when it would not fit
  // between the cell's rules.
  void text(Drawing& cr, double x0, double x1, double y1, const std::string& s, bool left = false) const {
    const double fitted = fittingSize(s, size, mm(x1 - x0 - 2.0 * kPadding));
    if (left) cr.text(x + mm(x0 + kPadding), y + mm(y1 - 1.3), s, Font::Sans, fitted);
    else textCentred(cr, x + mm((x0 + x1) / 2.0), y + mm(y1 - 1.3), s, Font::Sans, fitted);
  }
  double size = 6.0;  // of the cells' text
};

// The columns of the changes and signatures: Изм., Лист, № докум., Подп.,
// Дата; the role takes the first two.
constexpr double kColumns[] = {0.0, 7.0, 17.0, 40.0, 55.0, 65.0};

void signatureHeader(Drawing& cr, Grid& g, double rowTop) {
  g.size = 6.0;
  const char* heads[] = {"Изм.", "Лист", "№ докум.", "Подп.", "Дата"};
  for (int i = 0; i < 5; ++i) g.text(cr, kColumns[i], kColumns[i + 1], rowTop + 5.0, heads[i]);
}

// Lines of text centred in a cell at their leading, each set smaller when
// it is wider than the cell (a word that cannot be broken).
void centredLines(Drawing& cr, const Grid& g, double x0, double x1, double y0, double y1,
                  const std::vector<std::string>& lines, double leadingMm) {
  const double height = leadingMm * static_cast<double>(lines.size());
  double baseline = (y0 + y1) / 2.0 - height / 2.0 + leadingMm * 0.78;
  for (const std::string& s : lines) {
    textCentred(cr, g.x + mm((x0 + x1) / 2.0), g.y + mm(baseline), s, Font::Sans,
                fittingSize(s, g.size, mm(x1 - x0 - 2.0 * kPadding)));
    baseline += leadingMm;
  }
}

// A text wrapped into a cell of (x1 - x0) x (y1 - y0) mm at `size`, or at
// a smaller size (the leading with it) when its lines would overrun the
// cell's height; centred.
void wrappedInCell(Drawing& cr, Grid& g, double x0, double x1, double y0, double y1, const std::string& text,
                   double size, double leadingMm) {
  const double width = mm(x1 - x0 - 3.0), room = y1 - y0 - 2.0 * kPadding;
  std::vector<std::string> lines = wrapText(text, Font::Sans, size, width);
  for (int tries = 0; tries < 100 && leadingMm * static_cast<double>(lines.size()) > room; ++tries) {
    size *= 0.9;
    leadingMm *= 0.9;
    lines = wrapText(text, Font::Sans, size, width);
  }
  g.size = size;
  centredLines(cr, g, x0, x1, y0, y1, lines, leadingMm);
}

void fullBlock(Drawing& cr, const TitleBlock& b, int sheets) {
  Grid g{kFrameLeft, kFrameBottom - mm(40.0)};
  g.h(cr, 0.0, 0.0, kBlockWidth, kThick);
  // Rows of the changes and signatures: two for changes, the header, five
  // for the signatures (the third of them left free).
  for (int r = 1; r < 8; ++r) g.h(cr, 5.0 * r, 0.0, 65.0, r == 2 || r == 3 ? kThick : kThin);
  // Within the signature rows the role spans Изм. and Лист.
  g.v(cr, kColumns[0], 0.0, 40.0, kThick);
  g.v(cr, kColumns[1], 0.0, 15.0, kThick);
  for (int i = 2; i < 5; ++i) g.v(cr, kColumns[i], 0.0, 40.0, kThick);
  g.v(cr, 65.0, 0.0, 40.0, kThick);
  g.h(cr, 15.0, 65.0, kBlockWidth, kThick);
  g.v(cr, 135.0, 15.0, 40.0, kThick);
  g.h(cr, 20.0, 135.0, kBlockWidth, kThick);
  g.h(cr, 25.0, 135.0, kBlockWidth, kThick);
  g.v(cr, 150.0, 15.0, 25.0, kThick);
  g.v(cr, 165.0, 15.0, 25.0, kThick);
  g.v(cr, 140.0, 20.0, 25.0, kThin);
  g.v(cr, 145.0, 20.0, 25.0, kThin);

  signatureHeader(cr, g, 10.0);
  g.size = 6.0;
  struct Row {
    const char* role;
    const std::string* name;
  } rows[] = {{"Разраб.", &b.author}, {"Пров.", &b.checker}, {"", nullptr}, {"Н. контр.", nullptr},
              {"Утв.", nullptr}};
  double top = 15.0;
  for (const Row& row : rows) {
    g.text(cr, 0.0, 17.0, top + 5.0, row.role, true);
    if (row.name) g.text(cr, 17.0, 40.0, top + 5.0, *row.name, true);
    top += 5.0;
  }
  g.size = 5.5;
  g.text(cr, 55.0, 65.0, 20.0, b.date);

  g.size = 12.0;
  g.text(cr, 65.0, kBlockWidth, 10.0, b.designation);
  g.size = 8.0;
  std::vector<std::string> name;
  for (const std::string& part : b.name)
    for (std::string& l : wrapText(part, Font::Sans, g.size, mm(66.0))) name.push_back(std::move(l));
  centredLines(cr, g, 65.0, 135.0, 15.0, 40.0, name, 3.6);

  g.size = 6.0;
  g.text(cr, 135.0, 150.0, 20.0, "Лит.");
  g.text(cr, 150.0, 165.0, 20.0, "Лист");
  g.text(cr, 165.0, kBlockWidth, 20.0, "Листов");
  g.text(cr, 150.0, 165.0, 25.0, "1");
  g.text(cr, 165.0, kBlockWidth, 25.0, std::to_string(sheets));
  wrappedInCell(cr, g, 135.0, kBlockWidth, 25.0, 40.0, b.organization, 7.0, 3.0);
}

void shortBlock(Drawing& cr, const TitleBlock& b, int sheet) {
  Grid g{kFrameLeft, kFrameBottom - mm(15.0)};
  g.h(cr, 0.0, 0.0, kBlockWidth, kThick);
  g.h(cr, 5.0, 0.0, 65.0, kThin);
  g.h(cr, 10.0, 0.0, 65.0, kThick);
  for (double x : kColumns) g.v(cr, x, 0.0, 15.0, kThick);
  g.v(cr, 175.0, 0.0, 15.0, kThick);
  g.h(cr, 7.0, 175.0, kBlockWidth, kThick);
  signatureHeader(cr, g, 10.0);
  g.size = 12.0;
  g.text(cr, 65.0, 175.0, 10.0, b.designation);
  g.size = 6.0;
  g.text(cr, 175.0, kBlockWidth, 6.0, "Лист");
  g.size = 8.0;
  g.text(cr, 175.0, kBlockWidth, 14.0, std::to_string(sheet));
}

}  // namespace

ContentBox contentBox(bool firstSheet) {
  return {kFrameLeft + mm(5.0), kFrameTop + mm(6.0), kFrameRight - mm(5.0),
          kFrameBottom - mm(firstSheet ? 40.0 : 15.0) - mm(5.0)};
}

void drawSheet(Drawing& cr, const TitleBlock& block, int sheet, int sheets) {
  Pen frame;
  frame.width = kThick;
  frame.squareCap = true;
  cr.strokeRect(kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameBottom - kFrameTop, frame);
  if (sheet == 1) fullBlock(cr, block, sheets);
  else shortBlock(cr, block, sheet);
}

std::string inscriptionText(std::string_view text) {
  std::string out;
  bool blank = false;  // within a run of tabs and line breaks
  for (char32_t ch : toU32(text)) {
    const bool spacing = ch == U'\t' || ch == U'\n' || ch == U'\v' || ch == U'\f' || ch == U'\r';
    if (spacing) {
      if (!blank) out += ' ';
      blank = true;
      continue;
    }
    blank = false;
    if (isControlChar(ch)) continue;
    appendUtf8(out, ch);
  }
  return out;
}

std::string inscriptionDate(const std::string& iso) {
  auto digits = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
      if (i >= iso.size() || iso[i] < '0' || iso[i] > '9') return false;
    return true;
  };
  if (iso.size() != 10 || !digits(0, 4) || iso[4] != '-' || !digits(5, 2) || iso[7] != '-' || !digits(8, 2))
    return iso;
  return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(2, 2);
}

}  // namespace tpd
