// The .DAT reader on any file contents, and the writer on whatever it loads.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "datafile/dat_format.h"
#include "dialogue/utf8.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tpd::InitialData loaded{};
  const bool ok = tpd::decodeDat(text, loaded);
  // A byte order mark in front of a file without one changes nothing.
  if (!text.starts_with(tpd::kByteOrderMarkUtf8)) {
    tpd::InitialData marked{};
    FUZZ_CHECK(tpd::decodeDat(std::string(tpd::kByteOrderMarkUtf8) + std::string(text), marked) == ok);
    FUZZ_CHECK(!ok || marked == loaded);
  }
  if (!ok) return 0;
  for (float v : loaded) FUZZ_CHECK(std::isfinite(v));

  // Whatever follows the 17th number is not read.
  tpd::InitialData withTail{};
  FUZZ_CHECK(tpd::decodeDat(std::string(text) + "\r\nnot a number", withTail));
  FUZZ_CHECK(withTail == loaded);

  // Saved again: 17 CR LF lines that load back to the values cut to 7 digits.
  const std::string saved = tpd::encodeDat(loaded);
  std::size_t lines = 0;
  for (std::size_t at = saved.find("\r\n"); at != std::string::npos; at = saved.find("\r\n", at + 2))
    ++lines;
  FUZZ_CHECK(lines == 17 && saved.ends_with("\r\n"));
  tpd::InitialData again{};
  FUZZ_CHECK(tpd::decodeDat(saved, again));
  for (std::size_t i = 0; i < again.size(); ++i) {
    const double error = std::fabs(static_cast<double>(again[i]) - static_cast<double>(loaded[i]));
    FUZZ_CHECK(error <= 1e-6 * std::fabs(static_cast<double>(loaded[i])) + 0x1p-149);
  }
  return 0;
}
