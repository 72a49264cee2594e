// The most mean current a converter can keep up in a load loop, whatever its
// firing angle and its inductances: what a check may rule out without a run.
#pragma once

namespace tpd {

// In a steady state the loop's whole resistance takes the mean of Ud - E
// over the conduction, and Ud stays under the supply's envelope: the line
// voltages' in a six-pulse bridge, the phases' at a three-pulse midpoint
// (phasePeak, V, of the star EMF). The valves' and the commutation's drops
// only lower it. Amperes; 0 when the EMF is at or above the envelope's peak.
double largestMeanCurrent(bool bridge, double phasePeak, double loopR, double emf);

}  // namespace tpd
