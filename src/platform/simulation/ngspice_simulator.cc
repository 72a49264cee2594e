#include "platform/simulation/ngspice_simulator.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <ngspice/sharedspice.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/removed_on_signal.h"

namespace tpd {
namespace {

// The entry points of the library, looked up by their own names.
struct Library {
  decltype(&ngSpice_Init) init = nullptr;
  decltype(&ngSpice_Command) command = nullptr;
  decltype(&ngSpice_Circ) circ = nullptr;
  decltype(&ngGet_Vec_Info) vecInfo = nullptr;
  decltype(&ngSpice_running) running = nullptr;
  std::string error;  // why it cannot be used
  std::string loaderMessage;  // the system loader's own words, when it refused the library

  // Guards output: onOutput may be called from the simulation thread while run() clears or copies
  // the text.
  std::mutex outputMutex;
  std::string output;              // what the simulator printed during the run
  std::atomic<bool> exited{false};  // the library asked to be unloaded

  // True when the library accepts the command. The cast is there because the C interface takes a
  // plain char*.
  bool command_(const std::string& text) { return command(const_cast<char*>(text.c_str())) == 0; }
};

int onOutput(char* text, int, void* user) {
  auto* lib = static_cast<Library*>(user);
  std::lock_guard<std::mutex> lock(lib->outputMutex);
  lib->output += text;
  lib->output += '\n';
  return 0;
}
int onStatus(char*, int, void*) { return 0; }
// Only notes the request. run() tests the flag before it starts, after loading the netlist and
// while polling, and from then on refuses to use the library.
int onExit(int, NG_BOOL, NG_BOOL, int, void* user) {
  static_cast<Library*>(user)->exited = true;
  return 0;
}
int onThread(NG_BOOL, int, void*) { return 0; }

// The library sets signal handlers of its own; the program keeps its own.
class SignalDispositions {
 public:
  // Saves the handlers of signals 1 to 31; the destructor puts them back, so an object of this
  // class must be created before the library call that may change them.
  SignalDispositions() {
    for (int s = 1; s < kCount; ++s) sigaction(s, nullptr, &saved_[s]);
  }
  ~SignalDispositions() {
    for (int s = 1; s < kCount; ++s)
      if (s != SIGKILL && s != SIGSTOP) sigaction(s, &saved_[s], nullptr);
  }

 private:
  static constexpr int kCount = 32;
  struct sigaction saved_[kCount];
};

// The library runs the command files .spiceinit of the current folder and
// of the home folder when it starts; a design checked in someone else's
// folder must not run their commands. So it starts in an empty private
// folder that is also HOME for that moment.
void initInEmptyFolder(Library& lib) {
  // The ending signals wait until this is over: between the folder's making
  // and its registration, and inside the library's start, where its own
  // handlers stand in for ours, one would leave the folder behind. Held,
  // it ends the program by our handler once the folder is gone.
  const EndingSignalsHeld held;
  const std::string parent = temporaryFolder();
  std::string folder = parent + "/tpd-ngspice-XXXXXX";
  int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const char* oldHome = std::getenv("HOME");
  std::string home = oldHome ? oldHome : "";
  const bool made = mkdtemp(folder.data()) != nullptr;
  const int error = errno;
  const RemovedOnSignal ownFolder(made ? folder : std::string(), true);
  if (!made || here < 0 || chdir(folder.c_str()) != 0) {
    const int why = made ? errno : error;
    if (here >= 0) ::close(here);
    if (made) rmdir(folder.c_str());
    lib.error = "cannot make a folder in " + parent + " to start the ngspice library in: " + std::strerror(why);
    return;
  }
  setenv("HOME", folder.c_str(), 1);
  SignalDispositions keep;
  lib.init(onOutput, onStatus, onExit, nullptr, nullptr, onThread, &lib);
  if (oldHome) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
  if (fchdir(here) != 0) lib.error = "cannot return to the working folder";
  ::close(here);
  rmdir(folder.c_str());
}

Library& library() {
  static Library lib;
  static bool loaded = false;
  if (loaded) return lib;
  loaded = true;
  void* handle = dlopen("libngspice.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    lib.loaderMessage = dlerror();
    lib.error = "cannot load the ngspice library: " + lib.loaderMessage;
    return lib;
  }
  lib.init = reinterpret_cast<decltype(lib.init)>(dlsym(handle, "ngSpice_Init"));
  lib.command = reinterpret_cast<decltype(lib.command)>(dlsym(handle, "ngSpice_Command"));
  lib.circ = reinterpret_cast<decltype(lib.circ)>(dlsym(handle, "ngSpice_Circ"));
  lib.vecInfo = reinterpret_cast<decltype(lib.vecInfo)>(dlsym(handle, "ngGet_Vec_Info"));
  lib.running = reinterpret_cast<decltype(lib.running)>(dlsym(handle, "ngSpice_running"));
  if (!lib.init || !lib.command || !lib.circ || !lib.vecInfo || !lib.running) {
    lib.error = "the ngspice library lacks its shared-library interface";
    return lib;
  }
  initInEmptyFolder(lib);
  return lib;
}

// The first line of the simulator's output that reports an error.
std::string errorLine(const std::string& output) {
  std::istringstream in(output);
  std::string line, found;
  while (std::getline(in, line)) {
    // The library puts the stream's name before a line: "stderr Error: x" becomes "Error: x".
    if (line.rfind("stderr ", 0) == 0) line.erase(0, 7);
    // Returned at once, even if another error was found earlier, since it names the cause of a
    // failed analysis; otherwise the first match is kept. Searching for "rror" finds both "Error"
    // and "error".
    if (line.find("Timestep too small") != std::string::npos) return line;
    if (found.empty() && (line.find("rror") != std::string::npos || line.find("aborted") != std::string::npos))
      found = line;
  }
  return found;
}

}  // namespace

SimulatorMaker ngspiceSimulators(double timeLimit) {
  return [timeLimit] { return std::make_unique<NgspiceSimulator>(timeLimit); };
}

SimulationResult NgspiceSimulator::run(const std::string& netlist, const std::vector<std::string>& vectors,
                                       double stopTime) {
  SimulationResult result;
  Library& lib = library();
  if (!lib.error.empty() || lib.exited) {
    result.failure = SimulationResult::Failure::Unavailable;
    result.error = lib.error.empty() ? "the ngspice library has stopped" : lib.error;
    result.quoted = lib.loaderMessage;
    return result;
  }
  {
    std::lock_guard<std::mutex> lock(lib.outputMutex);
    lib.output.clear();
  }
  lib.command_("destroy all");
  lib.command_("remcirc");

  std::vector<std::string> lines;
  std::istringstream in(netlist);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<char*> array;
  for (std::string& line : lines) array.push_back(line.data());
  array.push_back(nullptr);
  if (lib.circ(array.data()) != 0 || lib.exited) {
    result.failure = SimulationResult::Failure::Refused;
    result.quoted = errorLine(lib.output);
    result.error = "the simulator refused the netlist: " + result.quoted;
    return result;
  }

  auto started = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  SignalDispositions keep;
  lib.command_("bg_run");
  // The background thread may not have marked itself running yet.
  while (!lib.running() && elapsed() < 0.2 && !lib.exited) std::this_thread::sleep_for(std::chrono::microseconds(200));
  bool halted = false;
  const double allowed = timeLimit_ - spent_;
  while (lib.running() && !lib.exited) {
    if (!halted && elapsed() > allowed) {
      lib.command_("bg_halt");
      halted = true;
    }
    if (halted && elapsed() > allowed + 5) break;  // it does not stop: give up on it
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  spent_ += elapsed();
  std::string output;
  {
    std::lock_guard<std::mutex> lock(lib.outputMutex);
    output = lib.output;
  }
  if (halted) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", timeLimit_);
    result.failure = SimulationResult::Failure::TimeLimit;
    result.quoted = limit;
    result.error = std::string("the simulation did not finish within ") + limit + " s";
    return result;
  }
  if (lib.exited) {
    result.failure = SimulationResult::Failure::Stopped;
    result.quoted = errorLine(output);
    result.error = "the simulator stopped: " + result.quoted;
    return result;
  }

  pvector_info time = lib.vecInfo(const_cast<char*>("time"));
  if (!time || !time->v_realdata || time->v_length < 2 ||
      time->v_realdata[time->v_length - 1] < stopTime * (1 - 1e-9)) {
    result.failure = SimulationResult::Failure::NotConverged;
    result.quoted = errorLine(output);
    result.error = "the simulation did not converge" + (result.quoted.empty() ? std::string() : ": " + result.quoted);
    return result;
  }
  result.time.assign(time->v_realdata, time->v_realdata + time->v_length);
  for (const std::string& name : vectors) {
    pvector_info v = lib.vecInfo(const_cast<char*>(name.c_str()));
    if (!v || !v->v_realdata || v->v_length != time->v_length) {
      result.failure = SimulationResult::Failure::NoVector;
      result.quoted = name;
      result.error = "the simulator gave no vector " + name;
      return result;
    }
    result.vectors[name].assign(v->v_realdata, v->v_realdata + v->v_length);
  }
  result.ok = true;
  return result;
}

}  // namespace tpd
