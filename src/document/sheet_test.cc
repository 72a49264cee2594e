#include "document/sheet.h"

#include <gtest/gtest.h>

#include "document/document_layout.h"

#include <string>
#include <vector>

namespace tpd {
namespace {

struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// What the sheet draws: the box of each text (its advance by its ascent and
// descent) and each rule.
struct Recorder : Drawing {
  struct Text {
    std::string text;
    Box box;
  };
  std::vector<Text> texts;
  std::vector<Box> rules;  // a segment as its (degenerate) box
  void text(double x, double y, std::string_view utf8, Font font, double size, Rgb, bool) override {
    texts.push_back({std::string(utf8), {x, y - 0.76 * size, x + textWidth(utf8, font, size), y + 0.24 * size}});
  }
  void polyline(const std::vector<PagePoint>& p, const Pen&) override {
    for (std::size_t i = 1; i < p.size(); ++i)
      rules.push_back({std::min(p[i - 1].x, p[i].x), std::min(p[i - 1].y, p[i].y), std::max(p[i - 1].x, p[i].x),
                       std::max(p[i - 1].y, p[i].y)});
  }
  void strokeRect(double x, double y, double w, double h, const Pen&) override {
    rules.push_back({x, y, x + w, y});
    rules.push_back({x, y + h, x + w, y + h});
    rules.push_back({x, y, x, y + h});
    rules.push_back({x + w, y, x + w, y + h});
  }
  void fillRect(double, double, double, double, Rgb) override {}
  void schematic(int, double, double, double) override {}
  void beginClip(double, double, double, double) override {}
  void endClip() override {}
};

// A rule crosses a text when it passes through the text's box (a
// zero-width segment still counts when it lies strictly inside).
bool crosses(const Box& rule, const Box& text) {
  if (rule.left == rule.right) return rule.left > text.left && rule.left < text.right && rule.top < text.bottom &&
                                       rule.bottom > text.top;
  return rule.top > text.top && rule.top < text.bottom && rule.left < text.right && rule.right > text.left;
}

// However long the cells' texts, each stays inside its cell: inside the
// frame, across no rule of the inscription, over no other text.
TEST(SheetTest, TheInscriptionsTextsStayInTheirCells) {
  const std::string longName = "Константинопольский-Нововладимирский Александр Вячеславович";
  const std::string longWord(200, 'W');
  struct Case {
    const char* name;
    TitleBlock block;
  } cases[] = {
      {"ordinary", {"КП.140604.001 ПЗ", {"Расчет силовой схемы ТП-Д", "C = 5", "Пояснительная записка"},
                    "МЭИ, кафедра ЭП", "Иванов И. И.", "Петров П. П.", "31.05.24"}},
      {"long cells",
       {"ТПЖА.123456.001-2027.ПЗ КУРСОВОЙ ПРОЕКТ ПО ДИСЦИПЛИНЕ ЭЛЕКТРОПРИВОД VERY LONG DESIGNATION 1234567890",
        {"Расчет силовой схемы ТП-Д", "C = 1 нулевая реверсивная с трансформатором встречно-паралл.сх. с совместным "
                                      "управлением",
         "Пояснительная записка"},
        "Федеральное государственное бюджетное образовательное учреждение высшего образования «Национальный "
        "исследовательский университет МЭИ», кафедра автоматизированного электропривода, группа ЭЛ-12-21",
        longName, longName, "31.05.24"}},
      {"one long word", {longWord, {"Расчет силовой схемы ТП-Д"}, longWord, longWord, longWord, "31.05.24"}},
  };
  for (const Case& c : cases) {
    for (int sheet : {1, 2}) {
      Recorder r;
      drawSheet(r, c.block, sheet, 12);
      const Box frame{kFrameLeft, kFrameTop, kFrameRight, kFrameBottom};
      ASSERT_FALSE(r.texts.empty());
      for (std::size_t i = 0; i < r.texts.size(); ++i) {
        const Recorder::Text& t = r.texts[i];
        const std::string where = std::string(c.name) + ", sheet " + std::to_string(sheet) + ": " + t.text;
        EXPECT_TRUE(t.box.left > frame.left && t.box.right < frame.right && t.box.bottom < frame.bottom) << where;
        for (const Box& rule : r.rules) EXPECT_FALSE(crosses(rule, t.box)) << where;
        for (std::size_t j = i + 1; j < r.texts.size(); ++j)
          EXPECT_FALSE(t.box.overlaps(r.texts[j].box)) << where << " / " << r.texts[j].text;
      }
    }
  }
}

// A cell is one line: a tab or a line break typed into an option (or
// pasted into the page's field) is a blank, another control character is
// left out, rather than a glyph the faces lack.
TEST(SheetTest, TheCellsTakeNoControlCharacters) {
  DesignState s;
  s.C = 5.0f;
  const DocumentLayout layout =
      layOutDocument(s, {}, {"КП\t.001", "Завод\r\n№ 1\n", "Иван\x01ов\x7f", "Петров \x1b[1mП."});
  EXPECT_EQ(layout.inscription.designation, "КП .001");
  EXPECT_EQ(layout.inscription.organization, "Завод № 1 ");
  EXPECT_EQ(layout.inscription.author, "Иванов");
  EXPECT_EQ(layout.inscription.checker, "Петров [1mП.");
}

}  // namespace
}  // namespace tpd
