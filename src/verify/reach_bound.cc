#include "verify/reach_bound.h"

#include <cmath>
#include <numbers>

namespace tpd {

double largestMeanCurrent(bool bridge, double phasePeak, double loopR, double emf) {
  const double peak = phasePeak * (bridge ? std::sqrt(3.0) : 1.0);
  const double half = std::numbers::pi / (bridge ? 6 : 3);  // of a pulse, about its peak
  double above;  // the envelope's mean above the EMF
  if (emf >= peak) {
    above = 0;
  } else if (emf <= peak * std::cos(half)) {
    above = peak * std::sin(half) / half - emf;
  } else {
    const double edge = std::acos(emf / peak);
    above = (peak * std::sin(edge) - emf * edge) / half;
  }
  return above / loopR;
}

}  // namespace tpd
