// Numbers of the check as text: `digits` significant digits, the shortest
// form ("%g").
#pragma once

#include <cstdio>
#include <string>

namespace tpd {

inline std::string figure(double v, int digits = 4) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

}  // namespace tpd
