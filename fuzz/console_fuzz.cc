// The console's questions answered by any key bytes: numeric input, text
// input, Y/N questions and plain key waits, in an order the first byte picks,
// on both screen widths, until the keys run out.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "dialogue/console.h"
#include "dialogue/key_script.h"
#include "dialogue/program_end.h"
#include "dialogue/transcript.h"
#include "fuzz_check.h"

namespace {

void checkCursor(const tpd::Screen& s) {
  FUZZ_CHECK(s.width() == 80 || s.width() == 40);
  FUZZ_CHECK(s.row() >= 1 && s.row() <= tpd::Screen::kScrollRows);
  FUZZ_CHECK(s.col() >= 1 && s.col() <= s.width() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned order = data[0];
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::ostringstream out;
  tpd::KeyScript keys(in);
  tpd::Transcript transcript(out);
  tpd::Console c(keys, transcript);
  try {
    for (unsigned i = 0;; ++i) {
      switch ((order >> (2 * (i % 4))) & 3u) {
        case 0: {
          const float v = c.prompt("линейное напряжение сети,В, U1л=");
          FUZZ_CHECK(std::isfinite(v));  // too large is refused, never infinity
          c.printNumber(v, true);
          break;
        }
        case 1: {
          const std::string t = c.inputText("- ", i % 2 == 0);
          FUZZ_CHECK(t.find(',') == std::string::npos);
          FUZZ_CHECK(t.empty() || (t.front() != ' ' && t.back() != ' '));
          FUZZ_CHECK(tpd::toU32(t).size() <= tpd::Console::kMaxLine);
          FUZZ_CHECK(tpd::toUtf8(tpd::toU32(t)) == t);  // well-formed, whatever was typed
          c.printLine(t);
          break;
        }
        case 2:
          c.askYesNo();
          break;
        case 3:
          c.setWidth(c.screen().width() == 80 ? 40 : 80);
          c.waitKey();
          break;
      }
      checkCursor(c.screen());
    }
  } catch (const tpd::ProgramEnd& end) {
    // Nothing but running out of keys may end a question.
    FUZZ_CHECK(end.reason() == tpd::ProgramEnd::Reason::InputEnded);
  }
  checkCursor(c.screen());
  return 0;
}
