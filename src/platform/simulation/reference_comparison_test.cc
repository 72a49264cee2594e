// The simulation check in ngspice held against the independent converter
// model of the tests, for the designs of the testdata scripts: at each
// operating point the check finds, the model's steady state at the same
// angle and EMF must give the same mean voltage and current (1 %) and the
// same first harmonic of the current (3 %).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "datafile/design_file.h"
#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/simulation/ngspice_simulator.h"
#include "verify/check.h"
#include "verify/circuit.h"
#include "verify/reference_converter.h"

namespace tpd {
namespace {

// The design file that tpd --design writes from testdata/`keys`, read back.
DesignState designOf(const std::string& keys) {
  auto script = readWholeFile(std::string(TPD_TESTDATA) + "/" + keys);
  if (!script) throw std::runtime_error("no " + keys);
  // tpd saves the motor data of some variants into the working folder: it
  // runs in a folder of its own.
  std::string folder = temporaryFolder() + "/tpd-reference-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
  int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (here < 0 || chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter " + folder);
  bool ran = runChild({TPD_PROGRAM, {"--design", "design.json"}, *script}, std::chrono::seconds(30));
  auto text = readWholeFile("design.json");
  std::remove("design.json");
  for (const char* saved : {"MOTOR0.DAT", "MOTOR2.DAT", "MOTOR4.DAT", "MOTOR6.DAT", "MOTOR8.DAT"})
    std::remove(saved);
  if (fchdir(here) != 0) throw std::runtime_error("cannot return to the working folder");
  ::close(here);
  rmdir(folder.c_str());
  if (!ran || !text) throw std::runtime_error("tpd --design failed on " + keys);
  DecodedDesign d = decodeDesign(*text);
  if (!d.state) throw std::runtime_error(keys + ": " + d.error);
  return *d.state;
}

// The model of the working converter of circuit `c` with its whole load loop.
ReferenceConverter referenceOf(const Circuit& c) {
  ReferenceConverter r;
  r.bridge = c.bridge;
  r.fs = c.fs;
  r.phasePeak = c.phasePeak;
  r.sourceR = c.sourceR;
  r.sourceL = c.sourceL;
  r.valveU0 = c.valveU0;
  r.valveR = c.valveR;
  r.loadR = c.loadR();
  r.loadL = c.loadL();
  return r;
}

struct Variant {
  const char* name;
  const char* keys;
};

class AgainstTheReference : public testing::TestWithParam<Variant> {};

TEST_P(AgainstTheReference, MeanVoltageCurrentAndFirstHarmonicAtEveryPoint) {
  const Variant& v = GetParam();
  CircuitOrError c = circuitFromDesign(designOf(v.keys));
  ASSERT_TRUE(c.circuit) << c.error;
  NgspiceSimulator simulator;
  CheckOutcome out = runCheck(*c.circuit, simulator);
  ASSERT_TRUE(out.result) << out.error;
  ReferenceConverter model = referenceOf(*c.circuit);
  const CheckResult& r = *out.result;
  struct Point {
    const char* name;
    const PointFigures& f;
  };
  for (const Point& p : {Point{"Wmin, In", r.lowestFull}, Point{"Wmin, Ismin", r.lowestLeast},
                         Point{"Wn, In", r.nominal}}) {
    SCOPED_TRACE(p.name);
    if (!p.f.reached) continue;
    ReferenceFigures ref = simulateReference(model, p.f.alpha, p.f.emf);
    ASSERT_TRUE(ref.settled);
    double h1 = ref.harmonicRms / c.circuit->In * 100;
    std::printf("%-8s %-12s alpha %.4f  Ud %8.3f / %8.3f V  Id %8.3f / %8.3f A  h1 %7.4f / %7.4f %%\n", v.name,
                p.name, p.f.alpha, p.f.udMean, ref.udMean, p.f.idMean, ref.idMean, p.f.rippleRmsPercent, h1);
    EXPECT_NEAR(p.f.udMean, ref.udMean, 0.01 * std::abs(ref.udMean));
    EXPECT_NEAR(p.f.idMean, ref.idMean, 0.01 * ref.idMean);
    EXPECT_NEAR(p.f.rippleRmsPercent, h1, 0.03 * h1);
  }
}

INSTANTIATE_TEST_SUITE_P(SingleConverters, AgainstTheReference,
                         testing::Values(Variant{"C0", "variant-c0.keys"}, Variant{"C2", "variant-c2.keys"},
                                         Variant{"C3", "variant-c3.keys"}, Variant{"C4", "variant-c4.keys"},
                                         Variant{"C5", "variant-c5.keys"}, Variant{"C8", "variant-c8.keys"}),
                         [](const testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tpd
