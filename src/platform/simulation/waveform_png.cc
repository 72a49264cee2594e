/*
 * Draws three operating points, each as a picture with two stacked panels, current above voltage.
 * writeWaveformPngs makes a temporary file next to the target, lets plotPoint fill it through
 * PLplot and sync it, then renames it. PLplot keeps its settings and current panel in global
 * state, so the calls depend on their order and two plots must not be drawn at once.
 */
#include "platform/simulation/waveform_png.h"

#include <fcntl.h>
#include <plplot.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "verify/figure_format.h"

namespace tpd {
namespace {

enum Colour { kBlack = 1, kCurve = 2, kTarget = 3, kMean = 4 };

// One panel: the curve, and horizontal lines at `levels` (dashed, each in
// its colour).
void panel(const std::vector<double>& tms, const std::vector<double>& y, const char* ylabel,
           const std::string& title, const std::vector<std::pair<double, Colour>>& levels) {
  // Both vectors must be non-empty, and y needs at least as many samples as tms, whose size is the
  // count given to plline. The levels widen the range, so a target far from the curve stays
  // visible.
  double lo = *std::min_element(y.begin(), y.end()), hi = *std::max_element(y.begin(), y.end());
  for (auto& [v, colour] : levels) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // A margin of 8 % of the range: 0 to 50 gives 4, so the axis runs from -4 to 54. The second term
  // keeps the window from having zero height when the curve is flat: constant 0 gives 0.01.
  double pad = std::max((hi - lo) * 0.08, 0.01 * std::max(std::abs(hi), 1.0));
  // Moves on to the next panel of the page, so the order of the panel calls decides which one is
  // on top.
  pladv(0);
  plcol0(kBlack);
  plvsta();
  plwind(0, tms.back(), lo - pad, hi + pad);
  plbox("bcnst", 0, 0, "bcnstv", 0, 0);
  pllab("время, мс", ylabel, title.c_str());
  plcol0(kCurve);
  plwidth(1.5);
  plline(static_cast<PLINT>(tms.size()), tms.data(), y.data());
  plwidth(1);
  for (auto& [v, colour] : levels) {
    double xs[] = {0, tms.back()}, ys[] = {v, v};
    plcol0(colour);
    pllsty(2);
    plline(2, xs, ys);
    // Back to a continuous line, or the next panel's frame and curve would be dashed too.
    pllsty(1);
  }
}

bool plotPoint(const std::string& file, const PointFigures& p, const std::string& name, double target,
               const char* targetName, double voltageTarget, std::string* reason) {
  std::vector<double> tms(p.t.size());
  // Seconds to milliseconds: 0.02 becomes 20.
  for (std::size_t i = 0; i < p.t.size(); ++i) tms[i] = p.t[i] * 1000;
  if (tms.size() < 2) {
    if (reason) *reason = "no waveform";
    return false;
  }
  // Device, file name, size, colours and page division are set before plinit, which opens the
  // output with them.
  plsdev("pngcairo");
  plsfnam(file.c_str());
  plsetopt("geometry", "900x700");
  plscolbg(255, 255, 255);
  plscol0(kBlack, 0, 0, 0);
  plscol0(kCurve, 0, 70, 200);
  plscol0(kTarget, 210, 0, 0);
  plscol0(kMean, 0, 140, 0);
  plssub(1, 2);
  plinit();
  std::string reachedNote = p.reached ? "" : " (точка не достигается)";
  std::vector<std::pair<double, Colour>> currentLevels = {{target, kTarget}};
  panel(tms, p.id, "ток якоря, А",
        name + reachedNote + ": α=" + figure(p.alpha) + " рад, " + targetName + "=" + figure(target) + " А", currentLevels);
  std::vector<std::pair<double, Colour>> voltageLevels = {{p.udMean, kMean}};
  // 0 means that no voltage target applies; then only the mean is drawn, and the title leaves the
  // target out.
  if (voltageTarget > 0) voltageLevels.push_back({voltageTarget, kTarget});
  panel(tms, p.ud, "выпрямленное напряжение, В",
        "среднее Ud=" + figure(p.udMean) + " В" + (voltageTarget > 0 ? ", Uн=" + figure(voltageTarget) + " В" : ""),
        voltageLevels);
  plend();
  // PLplot has closed the file: make it durable before it is renamed.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0) {
    if (reason) *reason = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

bool writeWaveformPngs(const std::string& dir, const Circuit& c, const CheckResult& r, std::string* reason) {
  struct Plot {
    const PointFigures& p;
    const char* name;
    double target;
    const char* targetName;
    double voltageTarget;
  } plots[] = {
      {r.lowestFull, "1. Wмин, Iн", c.In, "Iн", 0},
      {r.lowestLeast, "2. Wмин, Iс.мин", c.Ismin, "Iс.мин", 0},
      {r.nominal, "3. Wн, Iн", c.In, "Iн", c.Un},
  };
  int k = 0;
  // Stops at the first failure; pictures already renamed stay in place.
  for (const Plot& plot : plots) {
    ++k;
    std::string final = dir + "/point" + std::to_string(k) + ".png";
    // In the same folder as the final name, so that the rename stays within one file system and
    // replaces an old picture in one step.
    std::string temp = dir + "/.point" + std::to_string(k) + ".png.XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
      if (reason) *reason = std::strerror(errno);
      return false;
    }
    // umask can be read only by setting it, so it is put back at once. mkostemp creates the file
    // for the owner alone; with a mask of 022 the next step makes it 0644, like an ordinarily
    // created file.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    ::close(fd);
    if (!plotPoint(temp, plot.p, plot.name, plot.target, plot.targetName, plot.voltageTarget, reason)) {
      ::unlink(temp.c_str());
      return false;
    }
    if (::rename(temp.c_str(), final.c_str()) != 0) {
      if (reason) *reason = std::strerror(errno);
      ::unlink(temp.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace tpd
