#!/usr/bin/env python3
"""The cost of the design document: the wall time of tpd-report, without and
with the simulation check, for the design of every testdata variant (target
3 s) and the size of its PDF (target 300 KiB); without the check also
against the program's own --version (target at most 2x): a --version run
right before each document run and the median of the pairs' ratios, so that
the load of a shared machine weighs on both alike. The processes are timed
from their spawn to their end here, so no timer process of its own is in
the figure. Without the check the time is also given with the document
written to a memory file system (when /dev/shm is one), which shows what the
two fsyncs of the safe write cost on the disk, and the same safe write made
by a process that does nothing else (bench-safe-save, in BUILD) gives that
share of the figures on the disk directly. The runs without the check are
five times as many. The figures are printed, not judged: the exit
status says only whether the measuring itself worked.

    document.py BUILD TESTDATA      TPD_BENCH_RUNS=N sets the repeats (10)
"""

import glob
import os
import shutil
import statistics
import sys
import tempfile

from spawn_timing import timed_run

RUNS = int(os.environ.get("TPD_BENCH_RUNS", "10"))


def timed(argv, stdin=os.devnull):
    """Runs argv to its end; its seconds. A failed run ends the measuring."""
    elapsed, status = timed_run(argv, stdin)
    if status != 0:
        sys.exit(f"{' '.join(argv)} ended with exit status {status}")
    return elapsed


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def main():
    build, testdata = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    report = os.path.join(build, "tpd-report")
    version = [report, "--version"]
    version_median = statistics.median(timed(version) for _ in range(RUNS))
    print(f"tpd-report --version: median {ms(version_median)}")

    def paired(argv, runs):
        """argv's times, each run right after a --version, and the pairs' ratios."""
        times, ratios = [], []
        for _ in range(runs):
            own = timed(version)
            times.append(timed(argv))
            ratios.append(times[-1] / own)
        return times, ratios

    work = tempfile.mkdtemp(prefix="tpd-bench-")
    memory = tempfile.mkdtemp(dir="/dev/shm") if os.path.isdir("/dev/shm") else None
    # The variants that save write their files into the working folder: ours.
    os.chdir(work)
    try:
        for keys in sorted(glob.glob(os.path.join(testdata, "variant-c*.keys"))):
            c = os.path.basename(keys)[len("variant-c"):-len(".keys")]
            design = os.path.join(work, f"d{c}.json")
            pdf = os.path.join(work, f"d{c}.pdf")
            timed([os.path.join(build, "tpd"), "--design", design], keys)
            for mode in ([], ["--verify"]):
                if mode:
                    times = [timed([report, design, pdf] + mode) for _ in range(RUNS)]
                else:  # the document alone takes milliseconds: five times the pairs
                    times, ratios = paired([report, design, pdf], 5 * RUNS)
                size = os.path.getsize(pdf)
                line = (f"tpd-report C={c}{' ' + mode[0] if mode else ''}: median {ms(statistics.median(times))}, "
                        f"max {ms(max(times))} (target 3 s); PDF {(size + 1023) // 1024} KiB (target 300 KiB)")
                if not mode:
                    plain_size = size
                    line += f"; {statistics.median(ratios):.1f}x --version (target 2x)"
                    if memory:
                        in_memory, memory_ratios = paired([report, design, os.path.join(memory, "d.pdf")], 5 * RUNS)
                        line += (f"; into memory {ms(statistics.median(in_memory))},"
                                 f" {statistics.median(memory_ratios):.1f}x --version")
                print(line)
        saver = os.path.join(build, "bench-safe-save")
        if os.path.exists(saver):
            # The disk's share of the figures on the disk: the same safe
            # write of a document's size (without the check) by a process
            # that does nothing else, less the start and end of a process
            # that does nothing.
            added = []
            for _ in range(5 * RUNS):
                added.append(timed([saver, os.path.join(work, "floor.pdf"), str(plain_size)]) - timed(["/bin/true"]))
            print(f"the same safe write of {(plain_size + 1023) // 1024} KiB alone (bench-safe-save): "
                  f"{ms(statistics.median(added))} more than /bin/true, {statistics.median(added) / version_median:.1f}x --version "
                  f"(no target: the disk's share of each figure on the disk)")
        else:
            # A build of the programs alone (scripts/run.sh) has no saver.
            print(f"the same safe write alone: not measured, no {saver}"
                  f" (cmake --build {build} --target bench-safe-save)")
    finally:
        os.chdir("/")
        shutil.rmtree(work)
        if memory:
            shutil.rmtree(memory)


if __name__ == "__main__":
    main()
