#!/usr/bin/env python3
"""A flood of ESC bytes at the circuit-number prompt of tpd in a terminal
(a pseudo-terminal): the time from the end of the flood until the key typed
after it is echoed. The flood is one key the dialogue ignores; the target
is 50 ms for a mebibyte.

    bench/esc_flood.py TPD [BYTES]      default 1048576; TPD_BENCH_RUNS=N (default 5)
"""
import os
import pty
import select
import statistics
import sys
import time


def read_until(fd, text, timeout):
    seen = b""
    end = time.monotonic() + timeout
    while text not in seen:
        left = end - time.monotonic()
        if left <= 0:
            raise SystemExit(f"no {text!r} within {timeout} s")
        if select.select([fd], [], [], left)[0]:
            seen += os.read(fd, 65536)
    return seen


def drain(fd, quiet):
    while select.select([fd], [], [], quiet)[0]:
        os.read(fd, 65536)


def one_run(tpd, size):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        os.execv(tpd, [tpd])
    try:
        read_until(fd, "ПРОГРАММА".encode(), 10)
        drain(fd, 0.3)
        os.write(fd, b"k")
        read_until(fd, "возможностей".encode(), 10)
        drain(fd, 0.3)
        flood = b"\x1b" * size + b"5"
        start = time.monotonic()
        view = memoryview(flood)
        while view:
            # Keep reading what the program writes, so that it never blocks.
            readable, writable, _ = select.select([fd], [fd], [], 10)
            if readable:
                os.read(fd, 65536)
            if writable:
                view = view[os.write(fd, view[:4096]):]
        sent = time.monotonic()
        read_until(fd, b"5", 10)
        echoed = time.monotonic()
        return (echoed - sent) * 1000, (echoed - start) * 1000
    finally:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        os.close(fd)


def main():
    tpd = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 1 << 20
    runs = [one_run(tpd, size) for _ in range(int(os.environ.get("TPD_BENCH_RUNS", "5")))]
    after = statistics.median(r[0] for r in runs)
    whole = statistics.median(r[1] for r in runs)
    print(f"ESC flood of {size} bytes: the next key {after:.1f} ms after the flood "
          f"({whole:.1f} ms from its first byte), median of {len(runs)}; target 50 ms")


main()
