// The shortest text that reads back as the same float, in the form
// std::to_chars(first, last, value) gives it (fixed or scientific, whichever
// is shorter, fixed on a tie), in every edition: the browser's C++ library
// has no to_chars for floating point.
#pragma once

#include <string>

namespace tpd {

// Finite values only.
std::string shortestFloatText(float v);
// The same text made with printf and strtof alone (what a library without
// floating-point to_chars uses).
std::string shortestFloatTextByPrintf(float v);

}  // namespace tpd
