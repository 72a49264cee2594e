// The design-file reader on any file contents; what it accepts is written
// back bit for bit (a NaN as a NaN), and becomes a circuit and a netlist or
// a named refusal.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "datafile/design_file.h"
#include "fuzz_check.h"
#include "verify/circuit.h"
#include "verify/netlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tpd::DecodedDesign d = tpd::decodeDesign(text);
  if (!d.state) {
    FUZZ_CHECK(!d.error.empty() && d.error.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(d.state->C >= 0 && d.state->C <= 8);

  tpd::DecodedDesign again = tpd::decodeDesign(tpd::encodeDesign(*d.state));
  FUZZ_CHECK(again.state);
  for (const tpd::DesignField& f : tpd::designFields()) {
    float a = d.state.value().*f.member, b = again.state.value().*f.member;
    // NaN reads back as NaN, its sign and payload not kept.
    FUZZ_CHECK(std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0);
  }

  tpd::CircuitOrError c = tpd::circuitFromDesign(*d.state);
  if (!c.circuit) {
    FUZZ_CHECK(c.error.rfind("field \"", 0) == 0);
    return 0;
  }
  tpd::OperatingPoint p{1.0, c.circuit->Ke * c.circuit->Wmin, c.circuit->In};
  std::string netlist = tpd::buildNetlist(*c.circuit, {&p, 1}, {}, true);
  FUZZ_CHECK(netlist.ends_with(".end\n"));
  return 0;
}
