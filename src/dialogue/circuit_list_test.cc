#include "dialogue/circuit_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tpd {
namespace {

std::vector<std::string> names(int circuit) {
  std::vector<std::string> out;
  for (std::string_view line : circuitListName(circuit)) out.emplace_back(line);
  return out;
}

// Each name begins with its own "C = n" line, Cyrillic "С" for 0, and takes
// the continuation lines up to the next circuit.
TEST(CircuitListTest, NamesAsTheListGivesThem) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {0, {"С = 0  нулевая нереверсивная с трансформатором"}},
      {1, {"C = 1  нулевая реверсивная   с трансформатором",
           "       встречно-паралл.сх. с совместным управлением"}},
      {4, {"C = 4  мостовая реверсивная без трансформатора"}},
      {6, {"C = 6  мостовая реверсивная с трансформатором",
           "       перекрестная схема с совместным   управлением"}},
      {8, {"C = 8  мостовая реверсивная с трансформатором",
           "       встречно-паралл.сх. с раздельным управлением"}},
      {9, {}},
      {-1, {}},
  };
  for (const auto& [circuit, expected] : cases) EXPECT_EQ(names(circuit), expected) << circuit;
  for (int circuit = 0; circuit <= 8; ++circuit) EXPECT_FALSE(names(circuit).empty()) << circuit;
}

}  // namespace
}  // namespace tpd
