// Test support: a DialogueHarness with the ports a stage is run with (its
// console, and the shell of the external tools). Header only.
#pragma once

#include <string>

#include "calc/stages.h"
#include "testing/dialogue_harness.h"

namespace tpd {

struct StageHarness : DialogueHarness {
  // No shell: the tools are not started, and the console says so.
  explicit StageHarness(std::string typed, CommandShell* shell = nullptr)
      : DialogueHarness(std::move(typed)), ports{console, shell} {}

  StagePorts ports;
};

}  // namespace tpd
