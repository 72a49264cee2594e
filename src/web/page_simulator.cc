#include "web/page_simulator.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The answer as JSON in memory of the program's (freed by the caller); the
// waveforms stay with the page, each by its number in the answer.
EM_ASYNC_JS(char*, tpd_page_simulate, (const char* netlist, const char* vectors, double seconds), {
  const text = await window.tpdSimulator.run(UTF8ToString(netlist), JSON.parse(UTF8ToString(vectors)), seconds);
  const size = lengthBytesUTF8(text) + 1;
  const bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});
EM_JS(int, tpd_page_waveform_length, (int index), {
  const values = window.tpdSimulator.waveform(index);
  return values ? values.length : -1;
});
EM_JS(void, tpd_page_waveform, (int index, double* to), { HEAPF64.set(window.tpdSimulator.waveform(index), to >> 3); });
#endif

namespace tpd {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One name for one vector: ngspice writes names in lower case, a node's
// voltage as v(node) or node, the current through a voltage source as
// i(source) or source#branch, a device's quantity as @device[i] or
// i(@device[i]).
std::string vectorKey(const std::string& name) {
  std::string s = lower(name);
  if (s.size() > 3 && s[1] == '(' && s.back() == ')') {
    const std::string inner = s.substr(2, s.size() - 3);
    if (inner[0] == '@') return inner;
    if (s[0] == 'v') return inner;
    if (s[0] == 'i') return inner + "#branch";
  }
  return s;
}

const nlohmann::json* findVector(const nlohmann::json& given, const std::string& name) {
  const std::string want = vectorKey(name);
  for (auto it = given.begin(); it != given.end(); ++it)
    if (vectorKey(it.key()) == want) return &it.value();
  return nullptr;
}

// A waveform of the answer: its number there, read through `waveforms`.
bool readWaveform(const nlohmann::json& entry, const WaveformReader& waveforms, std::vector<double>& to) {
  return entry.is_number_integer() && waveforms && waveforms(entry.get<int>(), to);
}

}  // namespace

std::string pageNetlist(const std::string& netlist) {
  std::istringstream in(netlist);
  std::string out;
  bool inControl = false;
  for (std::string line; std::getline(in, line);) {
    std::string word = lower(line.substr(0, line.find_first_of(" \t\r")));
    if (word == ".control") inControl = true;
    if (!inControl) out += line + "\n";
    if (word == ".endc") inControl = false;
  }
  return out;
}

SimulationResult pageSimulationResult(const std::string& answer, const std::vector<std::string>& vectors,
                                      double stopTime, double timeLimit, const WaveformReader& waveforms,
                                      double* seconds) {
  SimulationResult result;
  nlohmann::json a = nlohmann::json::parse(answer, nullptr, false);
  if (seconds) *seconds = a.is_object() && a.contains("seconds") && a["seconds"].is_number() ? a["seconds"].get<double>() : 0;
  if (!a.is_object()) {
    result.error = "the page's simulator gave no readable answer";
    return result;
  }
  if (a.value("timedOut", false)) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", timeLimit);
    result.error = std::string("the simulation did not finish within ") + limit + " s";
    return result;
  }
  if (a.contains("error")) {
    result.error = a["error"].is_string() ? a["error"].get<std::string>() : "the page's simulator failed";
    return result;
  }
  const nlohmann::json* given = a.contains("vectors") && a["vectors"].is_object() ? &a["vectors"] : nullptr;
  const nlohmann::json* time = given ? findVector(*given, "time") : nullptr;
  const std::string why = a.contains("message") && a["message"].is_string() ? a["message"].get<std::string>() : "";
  if (!time && !why.empty()) {
    result.error = "the simulator refused the netlist: " + why;
    return result;
  }
  if (!time || !readWaveform(*time, waveforms, result.time) || result.time.size() < 2 ||
      result.time.back() < stopTime * (1 - 1e-9)) {
    result.time.clear();
    result.error = "the simulation did not converge" + (why.empty() ? std::string() : ": " + why);
    return result;
  }
  for (const std::string& name : vectors) {
    const nlohmann::json* v = findVector(*given, name);
    std::vector<double>& values = result.vectors[name];
    if (!v || !readWaveform(*v, waveforms, values) || values.size() != result.time.size()) {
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
  const double allowed = timeLimit_ - spent_;
  if (allowed <= 0) return pageSimulationResult(R"({"timedOut": true})", vectors, stopTime, timeLimit_, {});
  char* answer = tpd_page_simulate(pageNetlist(netlist).c_str(), nlohmann::json(vectors).dump().c_str(), allowed);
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
  spent_ += seconds;
  return result;
}
#endif

}  // namespace tpd
