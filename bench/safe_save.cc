// The floor under the cost of a variant that saves its data file: a process
// that does nothing but the same safe save (a temporary file written and
// flushed, renamed over the file, the folder flushed), linked as tpd is.
// What the disk charges for that is the part of the variant no program
// change can take away.
//
//   bench-safe-save FILE BYTES    replaces FILE with BYTES spaces
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/atomic_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bench-safe-save FILE BYTES\n", stderr);
    return 2;
  }
  std::string reason;
  if (!tpd::replaceFile(argv[1], std::string(std::strtoul(argv[2], nullptr, 10), ' '), &reason)) {
    std::fprintf(stderr, "bench-safe-save: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
