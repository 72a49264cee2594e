// An independent model of a thyristor converter for the tests: the
// three-pulse midpoint or the six-pulse bridge converter with ideal valves
// (a threshold voltage and a slope resistance when conducting, open
// otherwise), a resistance and an inductance per supply phase (so the
// commutations overlap), and an R-L load with a back EMF. Integrated with
// fixed steps from the valve currents themselves, it shares nothing with
// the netlist and the circuit simulator it is used to check.
#pragma once

namespace tpd {

struct ReferenceConverter {
  bool bridge = true;      // six-pulse bridge, else three-pulse midpoint (return through the neutral)
  double fs = 50;          // supply frequency, Hz
  double phasePeak = 0;    // peak phase EMF of the star supply, V
  double sourceR = 0;      // per phase, ohm
  double sourceL = 0;      // per phase, H (above zero)
  double valveU0 = 0;      // threshold voltage of a conducting valve, V
  double valveR = 0;       // slope resistance of a conducting valve, ohm
  double loadR = 0, loadL = 0;  // the whole load loop after the converter terminals
  int stepsPerPeriod = 7200;
};

struct ReferenceFigures {
  bool settled = false;    // the periodic steady state was reached
  int periods = 0;         // periods simulated before the measurement
  double udMean = 0;       // mean voltage at the converter terminals, V
  double idMean = 0;       // mean load current, A
  double idMin = 0, idMax = 0;
  double harmonicRms = 0;  // RMS of the load current at the pulse frequency, A
  double overlap = 0;      // mean commutation overlap of the cathode group, rad
};

// The steady state of the converter fired `alpha` (rad) after the natural
// commutation points against the back EMF `emf` (V), measured over
// `measurePeriods` whole periods. The gate pulses are a quarter period
// wide, so a bridge restarts after a current gap.
ReferenceFigures simulateReference(const ReferenceConverter& c, double alpha, double emf, int measurePeriods = 2);

// The no-load mean voltage of the converter, V.
double referenceUd0(const ReferenceConverter& c);

}  // namespace tpd
