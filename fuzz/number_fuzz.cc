// The number parser on any text, and the number format on whatever it
// accepts and on any bit pattern of a float.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dialogue/number_format.h"
#include "fuzz_check.h"

namespace {

// The frame every shown value has: a sign place in front, a blank after.
void checkShown(const std::string& shown) {
  FUZZ_CHECK(shown.size() >= 3);
  FUZZ_CHECK(shown.front() == ' ' || shown.front() == '-');
  FUZZ_CHECK(shown.back() == ' ');
}

// A finite value as shown reads back, to the value cut to 7 digits: within
// half a unit of the 7th digit and the float rounding of the reading. (Not
// always to the same 7 digits: the float nearest 1E+28 lies below it, and
// shows as 9.999999E+27.)
void checkRoundTrip(float value) {
  const std::string shown = tpd::formatNumber(value);
  checkShown(shown);
  if (!std::isfinite(value)) return;
  float back = 0;
  FUZZ_CHECK(tpd::parseNumber(shown, back) == tpd::ParseResult::Ok);
  const double error = std::fabs(static_cast<double>(back) - static_cast<double>(value));
  FUZZ_CHECK(error <= 1e-6 * std::fabs(static_cast<double>(value)) + 0x1p-149);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  float value = 0;
  if (tpd::parseNumber(text, value) == tpd::ParseResult::Ok) {
    // Too large is Overflow: an accepted number is always finite.
    FUZZ_CHECK(std::isfinite(value));
    checkRoundTrip(value);
  }
  if (size >= sizeof(float)) {
    float bits;
    std::memcpy(&bits, data, sizeof bits);
    checkRoundTrip(bits);
  }
  return 0;
}
