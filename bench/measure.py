#!/usr/bin/env python3
"""The measured cost of tpd: the wall time of a complete scripted variant
against the start of a do-nothing process, the bytes sent to the terminal per
echoed key, and the peak resident memory. Prints each figure beside its
target; the exit status says only whether the measuring itself worked.

    measure.py TPD KEYS      KEYS: the keystroke script of a complete variant
"""

import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import tempfile
import termios
import time

RUNS = int(os.environ.get("TPD_BENCH_RUNS", "200"))


def timed_run(argv, stdin_path):
    """Runs argv to its end, standard input from the file, output to
    /dev/null. Returns (seconds, exit status)."""
    with open(stdin_path, "rb") as keys, open(os.devnull, "wb") as null:
        actions = [(os.POSIX_SPAWN_DUP2, keys.fileno(), 0),
                   (os.POSIX_SPAWN_DUP2, null.fileno(), 1),
                   (os.POSIX_SPAWN_DUP2, null.fileno(), 2)]
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
    return elapsed, os.waitstatus_to_exitcode(status)


def wall_times(tpd, keys):
    """Medians over interleaved runs, so that both see the same machine load."""
    true_times, tpd_times = [], []
    for _ in range(RUNS):
        true_times.append(timed_run(["/bin/true"], keys)[0])
        t, status = timed_run([tpd], keys)
        if status != 0:
            sys.exit(f"the complete variant ended with exit status {status}")
        tpd_times.append(t)
    return statistics.median(true_times), statistics.median(tpd_times)


def proc_field(pid, name):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(name + ":"):
                return line.split()[1]
    return None


def peak_memory_kib(tpd, keys):
    """The high-water mark of tpd's resident memory (VmHWM) once the whole
    variant has run and it waits for the Enter of its last answer. (The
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
            waiting = "pipe" in where or "poll" in where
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


def main():
    tpd, keys = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    # In a folder of its own: nothing of the caller's is touched.
    with tempfile.TemporaryDirectory(prefix="tpd-bench-") as folder:
        os.chdir(folder)
        t_true, t_tpd = wall_times(tpd, keys)
        peak_kib = peak_memory_kib(tpd, keys)
        counts = bytes_per_key(tpd)
        os.chdir("/")
    ratio = t_tpd / t_true
    per_key = max(counts)

    def verdict(ok):
        return "target met" if ok else "TARGET MISSED"

    print(f"complete variant (C = 5, stream mode): median {t_tpd * 1000:.2f} ms; "
          f"/bin/true: median {t_true * 1000:.2f} ms; over {RUNS} runs each")
    print(f"  wall time ratio          {ratio:6.2f}     (target <= 3)      {verdict(ratio <= 3)}")
    print(f"  bytes per echoed key     {per_key:6d}     (target <= 16)     {verdict(per_key <= 16)}"
          f"   each key: {counts}")
    print(f"  peak resident memory     {peak_kib / 1024:6.2f} MiB (target <= 8 MiB)  "
          f"{verdict(peak_kib <= 8 * 1024)}")


if __name__ == "__main__":
    main()
