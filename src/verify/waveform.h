// Figures of a sampled waveform over a time window [from, to]: the samples
// are those of the simulator (unevenly spaced), taken as straight lines
// between them.
#pragma once

#include <span>

namespace tpd {

struct Waveform {
  std::span<const double> t;
  std::span<const double> y;
};

double meanOver(Waveform w, double from, double to);
double minOver(Waveform w, double from, double to);
double maxOver(Waveform w, double from, double to);
// RMS value of the component at angular frequency omega (rad/s).
double harmonicRms(Waveform w, double from, double to, double omega);
// The value at time t (the nearest end outside the samples).
double valueAt(Waveform w, double t);

}  // namespace tpd
