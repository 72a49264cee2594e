#!/usr/bin/env python3
"""stop_at_query.py TPD

Ctrl-Z while the program waits for the terminal's answers to its start-up
questions (a slow link: the answers come after the key). Stopped at once,
the program would leave the answers to the shell, which would read them as
typed on its command line; so the stop waits until they have come (or the
wait is over), and the shell reads nothing. After fg the title is there and
one key answers it.

The terminal is ours (a pty); a shell with job control on it runs the
program, as an interactive shell does, so that a stop really stops it.
"""
import os
import sys
import tempfile
import time

from pty_child import Checks, Reader, spawn_on_pty

TITLE = "ПРОГРАММА".encode()
LIST = "C = 8".encode()
ANSWER = b"\x1b[?62;22c"  # a terminal without pictures


def main():
    tpd = sys.argv[1]
    check = Checks()
    work = tempfile.TemporaryDirectory()
    got = os.path.join(work.name, "shell-read")
    # After the stop the shell reads what the terminal sends for a second,
    # keeps it, and takes the program up again.
    script = (
        'set -m\n'
        '"$0"\n'
        'IFS= read -r -s -t 1 -n 32 line; printf "%%s" "$line" >"%s"\n'
        'fg\n'
    ) % got
    pid, master = spawn_on_pty(["bash", "-c", script, tpd], term="xterm-256color")
    reader = Reader(master)
    check("the device attributes are asked", reader.read_until(b"\x1b[c"))
    os.write(master, b"\x1a")  # Ctrl-Z
    time.sleep(0.3)
    os.write(master, ANSWER)
    check("stopped: the shell has read", _wait_for(got))
    with open(got, "rb") as f:
        shell_read = f.read()
    check("the answer is not left to the shell (it read %r)" % shell_read, shell_read == b"")
    mark = len(reader.out)
    check("after fg: the title", reader.read_until(TITLE, mark))
    os.write(master, b"x")
    check("after fg: one key answers the title", reader.read_until(LIST, mark))
    os.write(master, b"\x03")  # Ctrl-C
    os.waitpid(pid, 0)
    return check.status()


def _wait_for(path, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if os.path.exists(path):
            time.sleep(0.1)  # written whole
            return True
        time.sleep(0.05)
    return False


if __name__ == "__main__":
    sys.exit(main())
