#!/usr/bin/env python3
"""The measured cost of tpd: the wall time of a complete scripted variant
against the start of a do-nothing process, the bytes sent to the terminal per
echoed key, and the peak resident memory. Prints each figure beside its
target, and beside the variant that saves the same safe save made by a
process that does nothing else (bench-safe-save, beside TPD): the disk's
share, which no change of the program takes away. The exit status says only
whether the measuring itself worked.

    measure.py TPD TESTDATA  TESTDATA: the folder of the variants' key scripts
"""

import fcntl
import glob
import os
import pty
import select
import statistics
import struct
import sys
import tempfile
import termios
import time

from spawn_timing import timed_run

RUNS = int(os.environ.get("TPD_BENCH_RUNS", "200"))


def wall_ratio(argv, keys, expected_status):
    """The median of the ratios of pairs run one right after the other (argv,
    then /bin/true), so that each ratio sees one machine load; a ratio of two
    medians swings with the load between the runs. Returns (ratio, median
    seconds of argv, median /bin/true seconds)."""
    ratios, true_times, tpd_times = [], [], []
    for _ in range(RUNS):
        t, status = timed_run(argv, keys)
        if status != expected_status:
            sys.exit(f"{' '.join(argv)} < {keys} ended with exit status {status}, not {expected_status}")
        base = timed_run(["/bin/true"], keys)[0]
        ratios.append(t / base)
        true_times.append(base)
        tpd_times.append(t)
    return statistics.median(ratios), statistics.median(tpd_times), statistics.median(true_times)


def proc_field(pid, name):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(name + ":"):
                return line.split()[1]
    return None


def peak_memory_kib(tpd, keys):
    """The high-water mark of tpd's resident memory (VmHWM) once the whole
    variant has run and it waits for the Enter of its last answer (asleep in
    a read of the pipe or in the poll before it). (The
    rusage of a child of this process would count the Python process it was
    forked or spawned from.)"""
    with open(keys, "rb") as f:
        script = f.read()
    read_end, write_end = os.pipe()
    with open(os.devnull, "wb") as null:
        pid = os.posix_spawn(tpd, [tpd], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, read_end, 0),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 2)])
    os.close(read_end)
    os.write(write_end, script[:-1])
    deadline = time.monotonic() + 10
    hwm = None
    while time.monotonic() < deadline:
        # All keys taken, and asleep waiting for the pipe again (in poll).
        unread = struct.unpack("i", fcntl.ioctl(write_end, termios.FIONREAD, b"\0" * 4))[0]
        with open(f"/proc/{pid}/wchan") as w:
            where = w.read()
        waiting = "pipe" in where or "poll" in where  # read(2), or ppoll before it
        if unread == 0 and waiting and proc_field(pid, "State") == "S":
            hwm = int(proc_field(pid, "VmHWM"))
            break
        time.sleep(0.01)
    os.write(write_end, script[-1:])
    os.close(write_end)
    _, status = os.waitpid(pid, 0)
    if hwm is None or os.waitstatus_to_exitcode(status) != 0:
        sys.exit("could not see the peak memory of a complete variant")
    return hwm


def read_until_quiet(fd, quiet=0.3, limit=10.0, expect=b""):
    """Everything the terminal receives until `expect` has come and then
    nothing more for `quiet` seconds."""
    data = b""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            if expect in data:
                break
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    return data


def bytes_per_key(tpd, digits="1234567"):
    """tpd in a pseudo-terminal of 80x24: past the title, then digits typed
    one at a time at the circuit-number question; the bytes that come back
    after each key."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        os.execv(tpd, [tpd])
    try:
        read_until_quiet(fd, quiet=1.0)  # start-up and the title
        os.write(fd, b"x")
        read_until_quiet(fd, expect=b"?")  # the list of circuits and the question
        counts = []
        for d in digits:
            os.write(fd, d.encode())
            echo = read_until_quiet(fd, quiet=0.2, expect=d.encode())
            if d.encode() not in echo:
                sys.exit(f"the key {d} was not echoed: {echo!r}")
            counts.append(len(echo))
        return counts
    finally:
        os.kill(pid, 15)
        os.waitpid(pid, 0)
        os.close(fd)


# What is timed: (what, the keys, the exit status it ends with, the target
# ratio to /bin/true). The C = 6 variant saves its data file: its fsyncs are
# the price of a safe save.
WORKLOADS = [
    ("start and end of input", os.devnull, 3, 1.3),
    ("complete variant C = 5", "variant-c5.keys", 0, 1.3),
    ("complete variant C = 6 with its save", "variant-c6.keys", 0, 2.0),
]


def filesystem_of(path):
    """The type of the filesystem that holds path (the longest mount point
    above it): on tmpfs an fsync costs nothing, on a disk it waits for it."""
    best, kind = "", "unknown"
    with open("/proc/self/mounts") as mounts:
        for line in mounts:
            fields = line.split()
            point = fields[1].replace("\\040", " ")
            if (path == point or path.startswith(point.rstrip("/") + "/")) and len(point) > len(best):
                best, kind = point, fields[2]
    return kind


def main():
    tpd, testdata = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    saver = os.path.join(os.path.dirname(tpd), "bench-safe-save")
    keys5 = os.path.join(testdata, "variant-c5.keys")

    def verdict(ok):
        return "target met" if ok else "TARGET MISSED"

    # In a folder of its own: nothing of the caller's is touched.
    with tempfile.TemporaryDirectory(prefix="tpd-bench-") as folder:
        os.chdir(folder)
        print(f"wall time against /bin/true (stream mode), median of {RUNS} pairs"
              f" (the save goes to {folder}, on {filesystem_of(os.path.realpath(folder))}):")
        for what, keys, status, target in WORKLOADS:
            path = keys if os.path.isabs(keys) else os.path.join(testdata, keys)
            ratio, t_tpd, t_true = wall_ratio([tpd], path, status)
            print(f"  {what:38s} {ratio:5.2f}  (target <= {target})  {verdict(ratio <= target)}"
                  f"   tpd {t_tpd * 1000:.2f} ms, /bin/true {t_true * 1000:.2f} ms")
        saved = glob.glob("*.DAT")  # the C = 6 variant's data file
        if os.path.exists(saver) and len(saved) == 1:
            # What the disk alone charges for that save: a file of its size
            # replaced the same way by a process that does nothing else.
            argv = [saver, "FLOOR.DAT", str(os.path.getsize(saved[0]))]
            ratio, t_save, t_true = wall_ratio(argv, os.devnull, 0)
            print(f"  {'the same safe save alone':38s} {ratio:5.2f}  (no target: the floor under the line above)"
                  f"   {t_save * 1000:.2f} ms, /bin/true {t_true * 1000:.2f} ms")
        elif not os.path.exists(saver):
            # A build of the programs alone (scripts/run.sh) has no saver.
            print(f"  {'the same safe save alone':38s}   not measured: no {saver}"
                  f" (cmake --build {os.path.dirname(tpd)} --target bench-safe-save)")
        peak_kib = peak_memory_kib(tpd, keys5)
        counts = bytes_per_key(tpd)
        os.chdir("/")
    per_key = max(counts)
    print(f"  bytes per echoed key     {per_key:6d}     (target <= 2)      {verdict(per_key <= 2)}"
          f"   each key: {counts}")
    print(f"  peak resident memory     {peak_kib / 1024:6.2f} MiB (target <= 8 MiB)  "
          f"{verdict(peak_kib <= 8 * 1024)}")


if __name__ == "__main__":
    main()
