#!/usr/bin/env python3
"""picture_signal.py TPD

A signal while a picture is being sent: tpd on a terminal of our own that
says it shows sixel pictures; at the schematic we stop reading, so that the
picture's writes block, and send SIGTERM twice (the second interrupts a write
that has not written anything yet). tpd must finish the picture's escape
sequence before it restores the terminal, and end with 143.
"""
import os
import select
import signal
import struct
import sys
import time

from pty_child import Checks, start_as_sixel_terminal

TITLE = "ПРОГРАММА".encode()


def main():
    tpd = sys.argv[1]
    # A window of many pixels: a picture far larger than the terminal's buffer.
    check = Checks()
    pid, master, reader = start_as_sixel_terminal(tpd, struct.pack("HHHH", 24, 80, 2560, 1920), check, TITLE)
    out, read_until = reader.out, reader.read_until
    os.write(master, b"x")
    time.sleep(0.5)
    os.write(master, b"5\r")
    check("the picture begins", read_until(b"\x1bP"))
    start = out.rindex(b"\x1bP")
    time.sleep(0.5)  # the terminal's buffer fills up: the write blocks
    os.kill(pid, signal.SIGTERM)
    time.sleep(0.5)
    os.kill(pid, signal.SIGTERM)
    time.sleep(0.2)
    while True:
        if not select.select([master], [], [], 10)[0]:
            break
        try:
            data = os.read(master, 65536)
        except OSError:
            break
        if not data:
            break
        out.extend(data)
    _, status = os.waitpid(pid, 0)
    code = 128 + os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
    check("exit status 143 (got %d)" % code, code == 143)
    picture_end = out.find(b"\x1b\\", start)
    restore = out.find(b"\x1b[?1049l", start)
    check("the picture's sequence is finished", picture_end != -1)
    check("before the terminal is restored", picture_end != -1 and restore != -1 and picture_end < restore)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
