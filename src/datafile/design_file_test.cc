/*
 * Checks that a DesignState written by encodeDesign comes back from decodeDesign with the same
 * values, and that a bad text is refused with one short error line. Good texts come from
 * numbered(), and many of the bad ones are that same text spoiled in one place, by topKey,
 * withField or a direct string edit, so the refusal can be traced to the edit. Those edits search
 * for exact pieces of encodeDesign's output, such as the single space after a colon and the comma
 * or line end after a number, so a change of layout there breaks the helpers here too.
 */
#include "datafile/design_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace tpd {
namespace {

// Compares the stored bytes because == is too weak here: 0.0f == -0.0f holds although the two
// differ in the sign bit, and a lost minus sign must show.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field gets a different value, so a table entry pointing at the wrong
// member shows.
DesignState numbered() {
  DesignState s;
  float v = 0.1f;
  for (const DesignField& f : designFields()) {
    s.*f.member = v;
    // Each step multiplies by more than 1 and adds a little, so the values rise and none repeats:
    // 0.1, 0.15, 0.2185 and so on.
    v = v * 1.37f + 0.013f;
  }
  // The loop gave C a fraction, and decodeDesign refuses a C that is not a whole number from 0 to
  // 8. Without this line no text made from numbered() would be read.
  s.C = 5;  // a circuit code
  return s;
}

TEST(DesignFile, NamesEveryFieldOnce) {
  std::set<std::string> names;
  DesignState s;
  std::set<const float*> members;
  for (const DesignField& f : designFields()) {
    names.insert(std::string(f.name));
    // The address tells members apart whatever they hold. Two rows that point at one member add
    // one address, which leaves the set smaller than the table.
    members.insert(&(s.*f.member));
  }
  // DesignState holds floats only: a field added to it and not to the table
  // would leave the file short.
  EXPECT_EQ(designFields().size() * sizeof(float), sizeof(DesignState));
  EXPECT_EQ(names.size(), designFields().size());
  EXPECT_EQ(members.size(), designFields().size());
}

TEST(DesignFile, AwkwardFloatsReadBackBitForBit) {
  // The values press on different limits: 0.1 and 1/3 have no exact binary form, 16777217 is 2^24
  // + 1 and is already rounded to 16777216 as a float, and the largest, smallest normal and
  // smallest denormal floats mark the ends of the range. 5.0 and -0.0 have no fraction, so they
  // depend on the ".0" that encodeDesign appends.
  const float awkward[] = {0.1f, 1.0f / 3.0f, 3.14f, -0.0f, 16777217.0f, FLT_MAX, -FLT_MAX,
                           FLT_MIN, std::numeric_limits<float>::denorm_min(), 1e-30f,
                           123456.789f, 5.0f, 0.0f};
  for (float a : awkward) {
    DesignState s = numbered();
    s.Lsum = a;
    s.Pi = a;
    DecodedDesign back = decodeDesign(encodeDesign(s));
    // ASSERT rather than EXPECT: the loop below takes the value out of the optional, which must
    // not be empty by then.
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
  // rfind with start position 0 can match only at the very beginning, so this is a starts-with
  // test. It fixes the key order, the tabs and the absence of a "date" line when no date is
  // passed.
  EXPECT_EQ(text.rfind("{\n\t\"format\": \"tpd-design\",\n\t\"version\": 1,\n\t\"fields\": {\n\t\t\"C\": 5.0,"
                       "\n\t\t\"Pi\": 3.14,", 0), 0u) << text;
  // The comma belongs to the search: it proves that the number ends after 0.1 and is not a longer
  // form such as 0.100000001.
  EXPECT_NE(text.find("\"Lsum\": 0.1,"), std::string::npos) << text;
}

TEST(DesignFile, ANonFiniteFieldIsWrittenAsTextAndReadBackAsTheSameValue) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {std::numeric_limits<float>::infinity(), "\"Lkr\": \"inf\","},
      {-std::numeric_limits<float>::infinity(), "\"Lkr\": \"-inf\","},
      {std::numeric_limits<float>::quiet_NaN(), "\"Lkr\": \"nan\","},
      {-std::numeric_limits<float>::quiet_NaN(), "\"Lkr\": \"nan\","},
  };
  for (const auto& c : cases) {
    DesignState s = numbered();
    s.Lkr = c.value;
    const std::string text = encodeDesign(s);
    EXPECT_NE(text.find(c.text), std::string::npos) << c.text;
    DecodedDesign back = decodeDesign(text);
    ASSERT_TRUE(back.state) << c.text << ": " << back.error;
    const float got = back.state->Lkr;
    // NaN is unequal even to itself, so it needs its own test. The sign of a NaN is not kept,
    // since both NaN cases are written as "nan"; infinities must match in sign as well.
    EXPECT_TRUE(std::isnan(c.value) ? std::isnan(got) : got == c.value) << c.text;
  }
}

// A top-level key and value put in before "fields".
std::string topKey(std::string text, const std::string& keyAndValue) {
  // With "comment": "x" the text becomes "version": 1, then "comment": "x", then "fields". The
  // added comma keeps the JSON well formed, so a refusal is about the key or its value and not
  // about syntax.
  return text.insert(text.find("\"fields\""), keyAndValue + ",\n\t");
}

// Replaces one field's value with raw JSON text. Since `value` is not quoted or checked, it can
// also carry more than a value: 1, "Ldv": 2 puts a second Ldv behind the first.
std::string withField(const std::string& name, const std::string& value) {
  std::string text = encodeDesign(numbered());
  std::size_t at = text.find("\"" + name + "\": ");
  // The 4 covers two quotes, the colon and the space: for Ldv the value starts 3 + 4 = 7
  // characters after the opening quote.
  std::size_t from = at + name.size() + 4;
  // A value ends at its comma, or at the line end for the last field, which has no comma.
  return text.replace(from, text.find_first_of(",\n", from) - from, value);
}

TEST(DesignFile, RefusesEachBadFormNamingWhatIsWrong) {
  std::string good = encodeDesign(numbered());
  std::string noField = good;
  // Removes the whole line, from its two tabs through its line end. The comma goes with it, so the
  // rest is still valid JSON and only the missing field is left to refuse.
  noField.erase(noField.find("\t\t\"Rdv\""), noField.find('\n', noField.find("\"Rdv\"")) + 1 -
                                                 noField.find("\t\t\"Rdv\""));
  std::string extra = good;
  extra.insert(extra.find("\"C\""), "\"Lfoo\": 1, ");
  std::string version2 = good;
  // The count 12 is the length of "version": 1 with its quotes, colon, space and digit.
  version2.replace(version2.find("\"version\": 1"), 12, "\"version\": 2");
  std::string versionText = good;
  versionText.replace(versionText.find("\"version\": 1"), 12, "\"version\": \"1\"");
  std::string nestedVersion = good;
  nestedVersion.replace(nestedVersion.find("\"version\": 1"), 12, "\"version\": [[1]]");
  std::string otherFormat = good;
  otherFormat.replace(otherFormat.find("tpd-design"), 10, "tpd-report");

  // Some rows break more than one rule and so fix the order of the checks. The "no format" text
  // also lacks every field, yet the format is reported, because finish() tests it first. A C of
  // "nan" is accepted as a field value and fails only in the final circuit code check, where
  // comparisons with NaN are false.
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
      {"other text", withField("Ldv", "\"infinity\""), "field \"Ldv\" is not a number"},
      {"true", withField("Ldv", "true"), "field \"Ldv\" is not a number"},
      {"a field nested", withField("Ldv", "[[1]]"), "field \"Ldv\" is not a number"},
      {"a field given twice", withField("Ldv", "1, \"Ldv\": 2"), "field \"Ldv\" is given twice"},
      {"a key of no design file", topKey(good, "\"comment\": \"x\""), "key \"comment\" does not belong in a design file"},
      {"a key given twice", topKey(good, "\"version\": 1"), "key \"version\" is given twice"},
      {"a date of another form", topKey(good, "\"date\": \"31.05.2024\""), "the date \"31.05.2024\" is not YYYY-MM-DD"},
      {"a date that is no text", topKey(good, "\"date\": 20240531"), "the date 20240531 is not YYYY-MM-DD"},
      {"a month 13", topKey(good, "\"date\": \"2024-13-01\""), "the date \"2024-13-01\" is not YYYY-MM-DD"},
      {"the 31st of February", topKey(good, "\"date\": \"2026-02-31\""), "the date \"2026-02-31\" is not YYYY-MM-DD"},
      {"the 31st of April", topKey(good, "\"date\": \"2025-04-31\""), "the date \"2025-04-31\" is not YYYY-MM-DD"},
      {"the 29th of February of 2100", topKey(good, "\"date\": \"2100-02-29\""), "the date \"2100-02-29\" is not YYYY-MM-DD"},
      {"circuit 9", withField("C", "9.0"), "field \"C\" is no circuit code 0 to 8"},
      {"circuit 2.5", withField("C", "2.5"), "field \"C\" is no circuit code 0 to 8"},
      {"circuit -1", withField("C", "-1.0"), "field \"C\" is no circuit code 0 to 8"},
      {"no circuit", withField("C", "\"nan\""), "field \"C\" is no circuit code 0 to 8"},
      {"version nested", nestedVersion, "design file version […], this program reads version 1"},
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
    // Only the start is compared: after "not a JSON document: " comes the JSON library's own
    // wording.
    EXPECT_EQ(back.error.substr(0, c.error.size()), c.error) << c.what << ": " << back.error;
    EXPECT_EQ(back.error.find_first_of("\n\r\x1b"), std::string::npos) << c.what << ": " << back.error;
  }
}

// Files made to hurt: values nested far deeper than a design file goes, a
// great many names, names and tokens a megabyte long. Each is refused at
// once, in one short line that quotes at most a cut piece of it.
TEST(DesignFile, HostileFilesAreRefusedAtOnceInAShortLine) {
  // Ends just before the version's value, so each case can put in a good 1, a nested array or an
  // endless string.
  const std::string head = "{\"format\": \"tpd-design\", \"version\": ";
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string manyNames = head + "1, \"fields\": {";
  // The very first name, k0, is already unknown, so the expected refusal names it and the other
  // 84999 are there to be left unread.
  for (int i = 0; i < 85000; ++i) manyNames += "\"k" + std::to_string(i) + "\": 1, ";
  manyNames += "\"C\": 5}}";
  // 1 << 20 is 1048576 characters. A quoted name is cut to 40, which is why the cases expect 39
  // letters and an ellipsis.
  const std::string longName(1 << 20, 'q');
  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"version nested 10^5 deep", head + deep + "}", "design file version […], this program reads version 1"},
      {"a field nested 10^5 deep", head + "1, \"fields\": {\"C\": " + deep + "}}", "field \"C\" is not a number"},
      {"a whole file nested 10^5 deep", deep, "not a JSON object"},
      {"85000 names that are no fields", manyNames, "field \"k0\" is not a design field"},
      {"a name of a megabyte", head + "1, \"fields\": {\"" + longName + "\": 1}}",
       "field \"" + std::string(39, 'q') + "…\" is not a design field"},
      {"a top-level name of a megabyte", head + "1, \"" + longName + "\": 1}",
       "key \"" + std::string(39, 'q') + "…\" does not belong in a design file"},
      {"a string of a megabyte never ended", head + "\"" + longName, "not a JSON document: "},
  };
  for (const auto& c : cases) {
    // The texts are built before the loop, so the time covers decoding alone.
    const auto start = std::chrono::steady_clock::now();
    DecodedDesign back = decodeDesign(c.text);
    // The bound is generous: the reader that parsed the whole file first
    // took 14 s over the many names (the benchmark keeps the real figure).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.what;
    EXPECT_FALSE(back.state) << c.what;
    // The failure message is cut to 300 bytes, so that an overlong error does not flood the test
    // log.
    EXPECT_EQ(back.error.substr(0, c.error.size()), c.error) << c.what << ": " << back.error.substr(0, 300);
    // This counts bytes, while the reader's limit of 200 counts characters; an ellipsis, for one,
    // takes three bytes in UTF-8.
    EXPECT_LE(back.error.size(), 400u) << c.what;
  }
}

TEST(DesignFile, TheDayTheDesignWasFinishedReadsBack) {
  const std::string dated = encodeDesign(numbered(), "2024-05-31");
  EXPECT_NE(dated.find("\t\"version\": 1,\n\t\"date\": \"2024-05-31\",\n\t\"fields\": {"), std::string::npos);
  EXPECT_EQ(decodeDesign(dated).date, std::optional<std::string>("2024-05-31"));
  // A file without a date gives an empty optional, not an empty string.
  EXPECT_EQ(decodeDesign(encodeDesign(numbered())).date, std::nullopt);
  // 2024 is a leap year as a multiple of 4, and 2000 as a multiple of 400. The refused 2100-02-29
  // above covers the remaining century case.
  for (const char* leap : {"2024-02-29", "2000-02-29"})
    EXPECT_EQ(decodeDesign(encodeDesign(numbered(), leap)).date, std::optional<std::string>(leap));

  ::setenv("TPD_DATE", "2001-02-03", 1);
  EXPECT_EQ(designDate(), "2001-02-03");
  ::setenv("TPD_DATE", "yesterday", 1);  // no day: today's date instead
  const std::string today = designDate();
  ::unsetenv("TPD_DATE");
  EXPECT_EQ(today, designDate());
  // The text that strftime builds must also pass the reader's own date check.
  EXPECT_TRUE(decodeDesign(encodeDesign(numbered(), today)).date) << today;
}

// Files written before non-finite fields had their texts hold null there.
TEST(DesignFile, ANullOfAnOlderFileReadsAsNaN) {
  std::string text = encodeDesign(numbered());
  // The 7 is the length of "Lkr": with its quotes, colon and space, so the replacement starts at
  // the value and runs up to the comma.
  const std::size_t at = text.find("\"Lkr\": ") + 7;
  text.replace(at, text.find(',', at) - at, "null");
  DecodedDesign back = decodeDesign(text);
  ASSERT_TRUE(back.state) << back.error;
  EXPECT_TRUE(std::isnan(back.state->Lkr));
}

}  // namespace
}  // namespace tpd
