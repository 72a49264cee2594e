// The list of circuits the program shows before it asks for the number, and
// the name of one circuit as that list gives it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tpd {

struct CircuitListLine {
  int row;  // on the text screen, written from column 17
  std::string_view text;
};

// Every line of the list screen, the heading and the closing request included.
std::span<const CircuitListLine> circuitListLines();

// The lines that name circuit 0..8 in the list: its "C = n" line and the
// continuation lines below it, as they stand; empty for any other number.
std::vector<std::string_view> circuitListName(int circuit);

}  // namespace tpd
