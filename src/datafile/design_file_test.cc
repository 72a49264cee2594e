#include "datafile/design_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace tpd {
namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field gets a different value, so a table entry pointing at the wrong
// member shows.
DesignState numbered() {
  DesignState s;
  float v = 0.1f;
  for (const DesignField& f : designFields()) {
    s.*f.member = v;
    v = v * 1.37f + 0.013f;
  }
  return s;
}

TEST(DesignFile, NamesEveryFieldOnce) {
  std::set<std::string> names;
  DesignState s;
  std::set<const float*> members;
  for (const DesignField& f : designFields()) {
    names.insert(std::string(f.name));
    members.insert(&(s.*f.member));
  }
  // DesignState holds floats only: a field added to it and not to the table
  // would leave the file short.
  EXPECT_EQ(designFields().size() * sizeof(float), sizeof(DesignState));
  EXPECT_EQ(names.size(), designFields().size());
  EXPECT_EQ(members.size(), designFields().size());
}

TEST(DesignFile, AwkwardFloatsReadBackBitForBit) {
  const float awkward[] = {0.1f, 1.0f / 3.0f, 3.14f, -0.0f, 16777217.0f, FLT_MAX, -FLT_MAX,
                           FLT_MIN, std::numeric_limits<float>::denorm_min(), 1e-30f,
                           123456.789f, 5.0f, 0.0f};
  for (float a : awkward) {
    DesignState s = numbered();
    s.Lsum = a;
    s.C = a;
    DecodedDesign back = decodeDesign(encodeDesign(s));
    ASSERT_TRUE(back.state) << a << ": " << back.error;
    for (const DesignField& f : designFields())
      EXPECT_TRUE(sameBits(back.state.value().*f.member, s.*f.member)) << f.name << " " << a;
  }
}

TEST(DesignFile, WritesTheShortestNumberUnderTheFieldName) {
  DesignState s;
  s.C = 5;
  s.Pi = 3.14f;
  s.Lsum = 0.1f;
  std::string text = encodeDesign(s);
  EXPECT_EQ(text.rfind("{\n\t\"format\": \"tpd-design\",\n\t\"version\": 1,\n\t\"fields\": {\n\t\t\"C\": 5.0,"
                       "\n\t\t\"Pi\": 3.14,", 0), 0u) << text;
  EXPECT_NE(text.find("\"Lsum\": 0.1,"), std::string::npos) << text;
}

TEST(DesignFile, ANonFiniteFieldIsWrittenAsNullAndRefusedOnReading) {
  DesignState s = numbered();
  s.Lkr = std::numeric_limits<float>::infinity();
  std::string text = encodeDesign(s);
  EXPECT_NE(text.find("\"Lkr\": null"), std::string::npos);
  DecodedDesign back = decodeDesign(text);
  EXPECT_FALSE(back.state);
  EXPECT_EQ(back.error, "field \"Lkr\" is not a number");
}

std::string withField(const std::string& name, const std::string& value) {
  std::string text = encodeDesign(numbered());
  std::size_t at = text.find("\"" + name + "\": ");
  std::size_t from = at + name.size() + 4;
  return text.replace(from, text.find_first_of(",\n", from) - from, value);
}

TEST(DesignFile, RefusesEachBadFormNamingWhatIsWrong) {
  std::string good = encodeDesign(numbered());
  std::string noField = good;
  noField.erase(noField.find("\t\t\"Rdv\""), noField.find('\n', noField.find("\"Rdv\"")) + 1 -
                                                 noField.find("\t\t\"Rdv\""));
  std::string extra = good;
  extra.insert(extra.find("\"C\""), "\"Lfoo\": 1, ");
  std::string version2 = good;
  version2.replace(version2.find("\"version\": 1"), 12, "\"version\": 2");
  std::string versionText = good;
  versionText.replace(versionText.find("\"version\": 1"), 12, "\"version\": \"1\"");
  std::string otherFormat = good;
  otherFormat.replace(otherFormat.find("tpd-design"), 10, "tpd-report");

  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"empty", "", "not a JSON document: "},
      {"cut short", good.substr(0, good.size() / 2), "not a JSON document: "},
      {"array", "[1, 2]", "not a JSON object"},
      {"other format", otherFormat, "not a design file (\"format\" is not \"tpd-design\")"},
      {"no format", "{\"version\": 1, \"fields\": {}}", "not a design file (\"format\" is not \"tpd-design\")"},
      {"version 2", version2, "design file version 2, this program reads version 1"},
      {"version as text", versionText, "design file version \"1\", this program reads version 1"},
      {"no fields", "{\"format\": \"tpd-design\", \"version\": 1}", "no \"fields\" object"},
      {"missing field", noField, "field \"Rdv\" is missing"},
      {"unknown field", extra, "field \"Lfoo\" is not a design field"},
      {"text value", withField("Ldv", "\"0.01\""), "field \"Ldv\" is not a number"},
      {"null value", withField("Ldv", "null"), "field \"Ldv\" is not a number"},
      {"too large for a float", withField("Ldrst", "1e39"), "field \"Ldrst\" is not a finite float"},
      {"too large for a double", withField("Ldrst", "1e400"), "field \"Ldrst\" is not a finite float"},
      // The refusal quotes what was read, its control characters escaped:
      // it stays one line.
      {"line end in a string", "{\"format\": \"tpd\n", "not a JSON document: "},
      {"escaped line end in a name", extra.substr(0, extra.find("Lfoo")) + "L\\nfoo" + extra.substr(extra.find("Lfoo") + 4),
       "field \"L\\x0Afoo\" is not a design field"},
  };
  for (const auto& c : cases) {
    DecodedDesign back = decodeDesign(c.text);
    EXPECT_FALSE(back.state) << c.what;
    EXPECT_EQ(back.error.substr(0, c.error.size()), c.error) << c.what << ": " << back.error;
    EXPECT_EQ(back.error.find_first_of("\n\r\x1b"), std::string::npos) << c.what << ": " << back.error;
  }
}

}  // namespace
}  // namespace tpd
