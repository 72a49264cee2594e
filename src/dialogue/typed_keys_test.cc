#include "dialogue/typed_keys.h"

#include <gtest/gtest.h>

#include <sstream>

#include "dialogue/key_script.h"
#include "dialogue/program_end.h"
#include "testing/key_cases.h"

namespace tpd {
namespace {

std::string decodeInChunks(const std::vector<std::string>& chunks) {
  ChunkKeys keys;
  std::string out;
  for (const std::string& chunk : chunks) {
    keys.add(chunk);
    while (std::optional<Key> k = keys.next()) out += testing::keyText(*k);
  }
  return out;
}

// The page's C++ side and the stream's key script answer the table every
// edition answers.
class EveryEditionsKeys : public ::testing::TestWithParam<testing::KeyCase> {};

TEST_P(EveryEditionsKeys, InThePage) {
  EXPECT_EQ(decodeInChunks({GetParam().typed}), GetParam().keys);
}

// A key script is read byte for byte: the cases without escape sequences.
class EveryScriptsKeys : public ::testing::TestWithParam<testing::KeyCase> {};

std::vector<testing::KeyCase> casesWithoutSequences() {
  std::vector<testing::KeyCase> cases;
  for (const testing::KeyCase& c : testing::kKeyCases)
    if (!c.sequences) cases.push_back(c);
  return cases;
}

TEST_P(EveryScriptsKeys, InAKeyScript) {
  const testing::KeyCase& c = GetParam();
  std::istringstream in(c.typed);
  KeyScript script(in);
  std::string out;
  try {
    for (;;) out += testing::keyText(script.readKey());
  } catch (const ProgramEnd&) {
  }
  EXPECT_EQ(out, c.keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryEditionsKeys, ::testing::ValuesIn(testing::kKeyCases),
                         [](const auto& p) { return std::string(p.param.name); });
INSTANTIATE_TEST_SUITE_P(Keys, EveryScriptsKeys, ::testing::ValuesIn(casesWithoutSequences()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ChunkKeys, EachChunkSettlesItsOwnSequence) {
  // A lone Esc, then a key: two input events, as a terminal's escape delay
  // would tell them apart; CR then LF in two events is still one Enter.
  EXPECT_EQ(decodeInChunks({"\x1b", "[A"}), "·[A");
  EXPECT_EQ(decodeInChunks({"1\r", "\n2"}), "1⏎2");
  EXPECT_EQ(decodeInChunks({"\xD0", "\x94"}), "��");  // a character cut by an event is no character
}

}  // namespace
}  // namespace tpd
