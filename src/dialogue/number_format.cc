#include "dialogue/number_format.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace tpd {
namespace {

// The significant digits d1..dk of |value| cut to 7 (half up on the first
// dropped digit, trailing zeros dropped) and the power of ten of dk.
void sevenDigits(float value, std::string& digits, int& e) {
  double d = std::fabs(static_cast<double>(value));
  if (d == 0) {
    digits = "0";
    e = 0;
    return;
  }
  // The exact decimal expansion of the double: every float has fewer than
  // 120 significant digits. (to_chars gives it several times faster than
  // printf does, where the C++ library has it for floating point.)
  char buf[160];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  *std::to_chars(buf, buf + sizeof buf - 1, d, std::chars_format::scientific, 119).ptr = '\0';
#else
  std::snprintf(buf, sizeof buf, "%.119e", d);
#endif
  // "d.ddd...e+XX": the first eight digits decide.
  std::string all(1, buf[0]);
  all.append(buf + 2, 7);
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);  // power of ten of the first digit

  digits = all.substr(0, 7);
  if (all[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits = "1000000";
      ++exp10;
    }
  }
  e = exp10 - 6;
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++e;
  }
}

}  // namespace

std::string formatNumber(float value) {
  if (std::isnan(value)) return " НЕОПР. ";
  if (std::isinf(value)) return value > 0 ? " ∞ " : "-∞ ";

  std::string digits;
  int e = 0;
  sevenDigits(value, digits, e);
  const int k = static_cast<int>(digits.size());

  std::string body;
  if (std::abs(e) <= 7 && k + e <= 7) {
    if (k + e <= 0) {
      body = "." + std::string(-(k + e), '0') + digits;
    } else if (e >= 0) {
      body = digits + std::string(e, '0');
    } else {
      body = digits.substr(0, k + e) + "." + digits.substr(k + e);
    }
  } else {
    body = digits.substr(0, 1);
    if (k > 1) body += "." + digits.substr(1);
    int x = k + e - 1;
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
    body += exp;
  }
  bool negative = value < 0;
  return (negative ? "-" : " ") + body + " ";
}

ParseResult parseNumber(std::string_view text, float& value) {
  std::size_t i = 0, n = text.size();
  auto blank = [&](std::size_t j) { return j < n && (text[j] == ' ' || text[j] == '\t'); };
  auto digit = [&](std::size_t j) { return j < n && text[j] >= '0' && text[j] <= '9'; };
  while (blank(i)) ++i;
  if (i == n) {
    value = 0;
    return ParseResult::Ok;
  }
  std::size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t mantissaDigits = 0;
  while (digit(i)) ++i, ++mantissaDigits;
  if (i < n && text[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return ParseResult::Bad;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit(i)) return ParseResult::Bad;
    while (digit(i)) ++i;
  }
  std::size_t end = i;
  while (blank(i)) ++i;
  if (i != n) return ParseResult::Bad;

  // The conversion must not depend on the user's locale.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  std::string number(text.substr(start, end - start));
  errno = 0;
  float v = strtof_l(number.c_str(), nullptr, cLocale);
  if (errno == ERANGE && std::isinf(v)) return ParseResult::Overflow;
  value = v;
  return ParseResult::Ok;
}

}  // namespace tpd
