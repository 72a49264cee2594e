#include "datafile/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tpd {

std::string shortestFloatTextByPrintf(float v) {
  // The fewest significant digits that read back as v: the correctly
  // rounded text of that many digits is the nearest one, as to_chars picks.
  char sci[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    if (std::strtof(sci, nullptr) == v) break;
  }
  std::string s = sci;
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  const size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  std::string fixed;
  const int n = static_cast<int>(digits.size());
  if (exponent >= 0) {
    // A whole number is written as printf's %.0f writes it: every digit
    // exact, not the shortest digits and zeros.
    if (n <= exponent + 1) {
      char whole[64];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
      fixed = whole;
    } else fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  // printf's exponent has at least two digits, as to_chars's has.
  return sign + (s.size() < fixed.size() ? s : fixed);
}

std::string shortestFloatText(float v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
#else
  return shortestFloatTextByPrintf(v);
#endif
}

}  // namespace tpd
