// A second independent model for the tests, for circuits a single converter
// does not describe (two converters with their equalizing coils): any
// network of R-L-EMF branches and ideal valves (the method's threshold and
// slope resistance when conducting, open otherwise), integrated with fixed
// backward-Euler steps. Slower than the converter model and first order in
// the step; it shares nothing with the netlist either.
#pragma once

#include <functional>
#include <vector>

namespace tpd {

class ReferenceNetwork {
 public:
  ReferenceNetwork(double fs, double valveU0, double valveR) : fs_(fs), valveU0_(valveU0), valveR_(valveR) {}

  // A new node; node 0 is the reference.
  int node() {
    voltage_.push_back(0);
    return ++nodes_;
  }
  // A branch from a to b: v(a) - v(b) = R i + L di/dt - e(t), its current
  // from a to b starting at i0. Returns its index.
  int branch(int a, int b, double r, double l, std::function<double(double)> e, double i0);
  // A valve from anode to cathode, its gate on for a quarter period from
  // the angle `fire` (rad of the supply, modulo 2 pi); `u0` in place of the
  // network's threshold when given.
  void valve(int anode, int cathode, double fire, double u0 = -1);

  // Runs from time t by `span` in steps of at most h.
  void run(double& t, double span, double h, const std::function<void(double t, double h)>& afterStep = {});

  double current(int branch) const { return current_[branch]; }
  double voltage(int node) const { return node == 0 ? 0 : voltage_[node - 1]; }

 private:
  struct Branch {
    int a, b;
    double r, l;
    std::function<double(double)> e;
  };
  struct Valve {
    int anode, cathode;
    double fire;
    double u0;
    bool on = false;
    double current = 0;
  };
  bool gated(const Valve& v, double t) const;
  double untilNextPulse(double t) const;
  // One step from t to t + h with the valves as they are; false when the
  // matrix was singular.
  bool solve(double t, double h, std::vector<double>& currents, std::vector<double>& voltages,
             std::vector<double>& valveCurrents) const;
  void step(double t, double h);

  double fs_, valveU0_, valveR_;
  int nodes_ = 0;
  std::vector<Branch> branches_;
  std::vector<double> current_;
  std::vector<Valve> valves_;
  std::vector<double> voltage_;
};

}  // namespace tpd
