#!/usr/bin/env python3
"""start_answers.py TPD

Ctrl-Z or Ctrl-C while the program waits for the terminal's answers to its
start-up questions (a slow link: the answers come after the key). Stopped
or ended at once, the program would leave the answers to the shell, which
would read them as typed on its command line; so the stop or the end waits
until they have come (or the wait is over), and the shell reads nothing.
After a stop and fg the title is there and one key answers it; Ctrl-C ends
the program with 130 before anything is drawn.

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


def wait_for_file(path, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if os.path.exists(path):
            time.sleep(0.1)  # written whole
            return True
        time.sleep(0.05)
    return False


def key_at_the_questions(tpd, check, work, name, key):
    """Starts tpd under a shell with job control, types `key` once the
    questions are out and answers them after it. Returns (pid, master,
    Reader, what the shell read after tpd stopped or ended)."""
    got = os.path.join(work, name)
    # Once tpd is stopped or over the shell reads what the terminal sends for
    # a second, keeps it, says how tpd ended and takes it up again.
    script = (
        'set -m\n'
        '"$0"; echo "status $?"\n'
        'IFS= read -r -s -t 1 -n 32 line; printf "%%s" "$line" >"%s"\n'
        'fg\n'
    ) % got
    pid, master = spawn_on_pty(["bash", "-c", script, tpd], term="xterm-256color")
    reader = Reader(master)
    check(name + ": the device attributes are asked", reader.read_until(b"\x1b[c"))
    os.write(master, key)
    time.sleep(0.3)
    os.write(master, ANSWER)
    check(name + ": the shell has read", wait_for_file(got))
    with open(got, "rb") as f:
        shell_read = f.read()
    check("%s: the answer is not left to the shell (it read %r)" % (name, shell_read), shell_read == b"")
    return pid, master, reader


def main():
    tpd = sys.argv[1]
    check = Checks()
    work = tempfile.TemporaryDirectory()

    pid, master, reader = key_at_the_questions(tpd, check, work.name, "Ctrl-Z", b"\x1a")
    check("Ctrl-Z: stopped", reader.read_until(b"status 148"))
    mark = reader.out.find(b"status 148")
    check("Ctrl-Z, fg: the title", reader.read_until(TITLE, mark))
    os.write(master, b"x")
    check("Ctrl-Z, fg: one key answers the title", reader.read_until(LIST, mark))
    os.write(master, b"\x03")
    os.waitpid(pid, 0)

    pid, master, reader = key_at_the_questions(tpd, check, work.name, "Ctrl-C", b"\x03")
    check("Ctrl-C: exit status 130", reader.read_until(b"status 130"))
    check("Ctrl-C: nothing drawn", reader.out.find(TITLE) == -1)
    os.waitpid(pid, 0)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
