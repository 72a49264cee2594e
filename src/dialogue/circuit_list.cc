/*
 * Holds the circuit list as a fixed table and picks one circuit's name out of it. The search finds
 * the line with the circuit's number, then takes the indented lines below it. The results are
 * views into string literals, so they stay valid after the call.
 */
#include "dialogue/circuit_list.h"

#include <string>

namespace tpd {

namespace {

// The first line's "С" is Cyrillic, the other eight "C" are Latin.
constexpr CircuitListLine kCircuitList[] = {
    {3, "       Перечень возможностей программы:"},
    {5, "С = 0  нулевая нереверсивная с трансформатором"},
    {6, "C = 1  нулевая реверсивная   с трансформатором"},
    {7, "       встречно-паралл.сх. с совместным управлением"},
    {8, "C = 2  нулевая реверсивная   с трансформатором"},
    {9, "       встречно-паралл.сх. с раздельным управлением"},
    {10, "C = 3  мостовая нереверсивная без трансформатора"},
    {11, "C = 4  мостовая реверсивная без трансформатора"},
    {12, "C = 5  мостовая нереверсивная с трансформатором"},
    {13, "C = 6  мостовая реверсивная с трансформатором"},
    {14, "       перекрестная схема с совместным   управлением"},
    {15, "C = 7  мостовая реверсивная с трансформатором"},
    {16, "       встречно-паралл.сх. с совместным управлением"},
    {17, "C = 8  мостовая реверсивная с трансформатором"},
    {18, "       встречно-паралл.сх. с раздельным управлением"},
    {20, "     Введите  номер  выбранной  схемы"},
};

// Indices into the table, not screen rows. The closing request at index 15 must stay outside,
// since it is indented and would otherwise be taken as part of circuit 8's name.
constexpr int kFirstNamed = 1, kLastNamed = 14;  // the lines that name circuits

// " = n  " after the letter C, whichever alphabet it is written in.
bool namesCircuit(std::string_view line, int circuit) {
  const std::string tail = " = " + std::to_string(circuit) + "  ";
  // The two letters differ in UTF-8 length, one byte against two, so the tail is compared after
  // c.size() bytes.
  for (std::string_view c : {std::string_view("C"), std::string_view("С")}) {
    if (line.starts_with(c) && line.substr(c.size()).starts_with(tail)) return true;
  }
  return false;
}

}  // namespace

std::span<const CircuitListLine> circuitListLines() { return kCircuitList; }

std::vector<std::string_view> circuitListName(int circuit) {
  std::vector<std::string_view> name;
  for (int i = kFirstNamed; i <= kLastNamed; ++i) {
    const std::string_view line = kCircuitList[i].text;
    // An empty name means the circuit's line is still being sought; after that, the first line
    // without an indent belongs to the next circuit and ends the name.
    if (!name.empty()) {
      if (!line.starts_with(' ')) break;
      name.push_back(line);
    } else if (namesCircuit(line, circuit)) {
      name.push_back(line);
    }
  }
  return name;
}

}  // namespace tpd
