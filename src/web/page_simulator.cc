/*
 * Runs a netlist in the page's simulator and turns the answer into a SimulationResult. The netlist
 * goes out without its control block, together with the vector names joined by line feeds. What
 * comes back is lines of text that give waveforms by number, and the samples are copied from the
 * page only when a vector is looked up. Parsing and judging take the waveform reader as a
 * parameter and stay outside the Emscripten guard, so they also build without a page.
 */
#include "web/page_simulator.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>


#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The answer's text in memory of the program's (freed by the caller); the
// waveforms stay with the page, each by its number in the answer.
EM_ASYNC_JS(char*, tpd_page_simulate, (const char* netlist, const char* vectors, double seconds), {
  const simulator = window.tpdSimulator;
  const answer = await simulator.run(UTF8ToString(netlist), UTF8ToString(vectors).split("\n"), seconds);
  const text = simulator.answerText(answer);
  const size = lengthBytesUTF8(text) + 1;
  const bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});
// A length of -1 marks a waveform that does not exist, as distinct from an empty one.
EM_JS(int, tpd_page_waveform_length, (int index), {
  const values = window.tpdSimulator.waveform(index);
  return values ? values.length : -1;
});
// The shift turns a byte address into an index of 8-byte doubles. The caller must have sized the
// target to the waveform's length first.
EM_JS(void, tpd_page_waveform, (int index, double* to), { HEAPF64.set(window.tpdSimulator.waveform(index), to >> 3); });
#endif

namespace tpd {
namespace {

std::string lower(std::string s) {
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One name for one vector: ngspice writes names in lower case, a node's
// voltage as v(node) or node, the current through a voltage source as
// i(source) or source#branch, a device's quantity as @device[i] or
// i(@device[i]).
std::string vectorKey(const std::string& name) {
  std::string s = lower(name);
  // More than three characters means the brackets hold something, so inner[0] exists. V(J1) gives
  // j1, I(VID1) gives vid1#branch and i(@rfp[i]) gives @rfp[i]; other names are only lowered.
  if (s.size() > 3 && s[1] == '(' && s.back() == ')') {
    const std::string inner = s.substr(2, s.size() - 3);
    if (inner[0] == '@') return inner;
    if (s[0] == 'v') return inner;
    if (s[0] == 'i') return inner + "#branch";
  }
  return s;
}

// The answer's lines: "seconds S", "timed-out", "error TEXT",
// "message TEXT", "vector N NAME".
struct Answer {
  bool readable = true, timedOut = false;
  double seconds = 0;
  std::optional<std::string> error, message;
  std::map<std::string, int> vectors;  // by vectorKey
};

Answer readAnswer(const std::string& text) {
  Answer a;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
    char* end = nullptr;
    if (word == "seconds") {
      a.seconds = std::strtod(rest.c_str(), &end);
      // The whole rest must be a number: "soon" leaves *end at its first letter and spoils the
      // answer.
      if (rest.empty() || *end) a.readable = false;
    } else if (word == "timed-out") {
      a.timedOut = true;
    } else if (word == "error") {
      a.error = rest;
    } else if (word == "message") {
      a.message = rest;
    } else if (word == "vector") {
      const long n = std::strtol(rest.c_str(), &end, 10);
      // The number must be followed directly by a space, and end + 1 is then the start of the
      // name. In "vector x time" strtol consumes nothing, so end equals the start and the answer
      // is unreadable.
      if (end == rest.c_str() || *end != ' ' || n < 0 || n > 1 << 20) a.readable = false;
      else a.vectors[vectorKey(end + 1)] = static_cast<int>(n);
    } else {
      a.readable = false;
    }
  }
  return a;
}

}  // namespace

std::string pageNetlist(const std::string& netlist) {
  std::istringstream in(netlist);
  std::string out;
  bool inControl = false;
  for (std::string line; std::getline(in, line);) {
    std::string word = lower(line.substr(0, line.find_first_of(" \t\r")));
    if (word == ".control") inControl = true;
    // The flag is raised before this test and dropped after it, so the .control and .endc lines
    // are left out along with what lies between them.
    if (!inControl) out += line + "\n";
    if (word == ".endc") inControl = false;
  }
  return out;
}

// The checks run from the most general failure to the most particular, and the first that applies
// decides. On failure the result holds no time and no vectors; `seconds` is filled in either way.
SimulationResult pageSimulationResult(const std::string& answer, const std::vector<std::string>& vectors,
                                      double stopTime, double timeLimit, const WaveformReader& waveforms,
                                      double* seconds) {
  SimulationResult result;
  const Answer a = readAnswer(answer);
  if (seconds) *seconds = a.seconds;
  using Failure = SimulationResult::Failure;
  if (!a.readable) {
    result.failure = Failure::Unavailable;
    result.quoted = "no readable answer";
    result.error = "the page's simulator gave no readable answer";
    return result;
  }
  if (a.timedOut) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", timeLimit);
    result.failure = Failure::TimeLimit;
    result.quoted = limit;
    result.error = std::string("the simulation did not finish within ") + limit + " s";
    return result;
  }
  if (a.error) {
    result.failure = Failure::Unavailable;
    result.quoted = *a.error;
    result.error = *a.error;
    return result;
  }
  auto read = [&](const std::string& name, std::vector<double>& to) {
    auto found = a.vectors.find(vectorKey(name));
    return found != a.vectors.end() && waveforms && waveforms(found->second, to);
  };
  const std::string why = a.message.value_or("");
  // No time vector but a message means the analysis never started. With neither, the next check
  // reports that it did not converge.
  if (!a.vectors.count("time") && !why.empty()) {
    result.failure = Failure::Refused;
    result.quoted = why;
    result.error = "the simulator refused the netlist: " + why;
    return result;
  }
  // The run must reach the stop time to within a billionth of it, which allows for rounding: for
  // 0.02 s a last time of 0.01999999998 s is enough. The partial time is cleared before returning.
  if (!read("time", result.time) || result.time.size() < 2 || result.time.back() < stopTime * (1 - 1e-9)) {
    result.time.clear();
    result.failure = Failure::NotConverged;
    result.quoted = why;
    result.error = "the simulation did not converge" + (why.empty() ? std::string() : ": " + why);
    return result;
  }
  for (const std::string& name : vectors) {
    std::vector<double>& values = result.vectors[name];
    // Each vector needs one value per time point; a differing length counts as a missing vector,
    // and those already read are dropped with it.
    if (!read(name, values) || values.size() != result.time.size()) {
      result.failure = Failure::NoVector;
      result.quoted = name;
      result.error = "the simulator gave no vector " + name;
      result.vectors.clear();
      result.time.clear();
      return result;
    }
  }
  result.ok = true;
  return result;
}

#ifdef __EMSCRIPTEN__
SimulationResult PageSimulator::run(const std::string& netlist, const std::vector<std::string>& vectors,
                                    double stopTime) {
  // With a limit of 60 s, earlier analyses of 25 s and 20 s leave 15 s for this one.
  const double allowed = timeLimit_ - spent_;
  // A spent budget never reaches the page: a made-up answer takes the usual path to the time limit
  // failure, which returns before the empty reader could be called.
  if (allowed <= 0) return pageSimulationResult("timed-out\n", vectors, stopTime, timeLimit_, {});
  std::string names;
  for (const std::string& v : vectors) names += (names.empty() ? "" : "\n") + v;
  char* answer = tpd_page_simulate(pageNetlist(netlist).c_str(), names.c_str(), allowed);
  std::string text = answer ? answer : "";
  std::free(answer);
  auto waveforms = [](int index, std::vector<double>& to) {
    const int length = tpd_page_waveform_length(index);
    if (length < 0) return false;
    to.resize(static_cast<size_t>(length));
    if (length > 0) tpd_page_waveform(index, to.data());
    return true;
  };
  double seconds = 0;  // of the analysis alone, not of loading the simulator
  SimulationResult result = pageSimulationResult(text, vectors, stopTime, timeLimit_, waveforms, &seconds);
  // Charged after failed analyses too, by the seconds the answer states.
  spent_ += seconds;
  return result;
}
#endif

}  // namespace tpd
