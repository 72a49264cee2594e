// The companion programs run as children: each found in the folder of the
// running program (on PATH when that folder is unknown), its first line of
// standard error kept.
#pragma once

#include "ports/companion_programs.h"

namespace tpd {

class ChildCompanions : public CompanionPrograms {
 public:
  CompanionEnd run(const CompanionRun& run) override;
};

}  // namespace tpd
