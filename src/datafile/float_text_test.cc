#include "datafile/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace tpd {
namespace {

std::string byToChars(float v) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The printf form against to_chars: the values where the two forms and the
// digit counts change over, the extremes, and many random bit patterns.
TEST(ShortestFloatText, PrintfFormIsTheToCharsForm) {
  const float table[] = {0.0f, -0.0f, 1.0f, -1.0f, 5.0f, 0.5f, 0.1f, 0.01f, 1e-4f, 1e-5f, 123456.0f, 1234567.0f,
                         1e7f, 1e8f, 100000.0f, 1e15f, 3.0e38f, 1.17549435e-38f, 1e-45f, 220.0f, 0.45f, 2.5e-3f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(), 16777216.0f, 16777217.0f, 9.999999e-5f};
  for (float v : table) EXPECT_EQ(shortestFloatTextByPrintf(v), byToChars(v)) << v;
  std::mt19937 random(20);
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(shortestFloatTextByPrintf(v), byToChars(v)) << "bits " << bits;
  }
}

}  // namespace
}  // namespace tpd
