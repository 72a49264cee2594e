#include "verify/reference_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "verify/reference_converter.h"

namespace tpd {
namespace {

// A single bridge built as a network gives the converter model's steady
// state: two models of the same circuit that share no code.
TEST(ReferenceNetwork, ABridgeAsANetworkAgreesWithTheConverterModel) {
  const double pi = std::numbers::pi;
  ReferenceConverter c;
  c.phasePeak = 230 * std::sqrt(2.0) / std::sqrt(3.0);
  c.sourceR = 0.1583244;
  c.sourceL = 0.0013672676;
  c.valveU0 = 1.5;
  c.valveR = 0.01;
  c.loadR = 0.84;
  c.loadL = 0.1;  // a short time constant: the network settles in a second
  for (double alpha : {0.6, 1.3}) {
    SCOPED_TRACE(alpha);
    const double emf = 0.4 * referenceUd0(c) * std::cos(alpha);
    ReferenceFigures model = simulateReference(c, alpha, emf);
    ASSERT_TRUE(model.settled);

    ReferenceNetwork net(c.fs, c.valveU0, c.valveR);
    int phase[3];
    for (int k = 0; k < 3; ++k) {
      phase[k] = net.node();
      const double shift = -k * 2 * pi / 3, w = 2 * pi * c.fs, peak = c.phasePeak;
      net.branch(0, phase[k], c.sourceR, c.sourceL, [=](double t) { return peak * std::sin(w * t + shift); }, 0);
    }
    const int plus = net.node(), minus = net.node();
    for (int k = 0; k < 3; ++k) {
      net.valve(phase[k], plus, pi / 6 + alpha + k * 2 * pi / 3);
      net.valve(minus, phase[k], 7 * pi / 6 + alpha + k * 2 * pi / 3);
    }
    const int load = net.branch(plus, minus, c.loadR, c.loadL, [=](double) { return -emf; }, 0);
    double t = 0, span = 0, id = 0, ud = 0;
    const double h = 1 / c.fs / 7200;
    net.run(t, 1.0, h);
    net.run(t, 2 / c.fs, h, [&](double, double dt) {
      id += net.current(load) * dt;
      ud += (net.voltage(plus) - net.voltage(minus)) * dt;
      span += dt;
    });
    id /= span;
    ud /= span;
    // The network's steps are first order: 0.5 % and 0.2 %.
    EXPECT_NEAR(id, model.idMean, 0.005 * model.idMean);
    EXPECT_NEAR(ud, model.udMean, 0.002 * model.udMean);
  }
}

}  // namespace
}  // namespace tpd
