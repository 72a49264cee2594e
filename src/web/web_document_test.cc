#include "web/web_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tpd {
namespace {

bool anySheetHas(const std::vector<std::string>& sheets, const std::string& text) {
  for (const std::string& s : sheets)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

// The check's section belongs to the variant that was checked: the next
// variant, unchecked, shows none, and each variant shows its own day and
// the inscription of the moment the page asks (the day as the inscription
// writes it).
TEST(KeptDocumentTest, EachVariantHasItsOwnDayCheckAndInscription) {
  KeptDocument kept;
  EXPECT_TRUE(kept.empty());
  EXPECT_TRUE(kept.sheets({"КП.1", "Кафедра", "Иванов", "Петров"}).empty());

  DesignState s;
  s.C = 5.0f;
  Circuit c;
  c.In = 30.0;
  c.Ismin = 20.0;
  c.Un = 220.0;
  CheckResult r;
  r.lowestFull.reached = r.lowestLeast.reached = r.nominal.reached = true;
  kept.keepDesign(s, "2024-05-31");
  kept.keepCheck(c, r);
  const std::vector<std::string> checked = kept.sheets({"КП.1", "Кафедра", "Иванов", "Петров"});
  ASSERT_FALSE(checked.empty());
  for (const char* text : {"Проверка расчета моделированием", "31.05.24", "КП.1", "Кафедра", "Иванов", "Петров"})
    EXPECT_TRUE(anySheetHas(checked, text)) << text;

  s.C = 7.0f;
  kept.keepDesign(s, "2024-06-01");
  const std::vector<std::string> next = kept.sheets({"КП.2", "", "", ""});
  ASSERT_FALSE(next.empty());
  EXPECT_FALSE(anySheetHas(next, "Проверка расчета моделированием"));
  EXPECT_FALSE(anySheetHas(next, "31.05.24"));
  EXPECT_FALSE(anySheetHas(next, "КП.1"));
  EXPECT_TRUE(anySheetHas(next, "01.06.24"));
  EXPECT_TRUE(anySheetHas(next, "КП.2"));
}

}  // namespace
}  // namespace tpd
