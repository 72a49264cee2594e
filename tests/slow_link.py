#!/usr/bin/env python3
"""slow_link.py DELAY COMMAND [ARG...]

Runs COMMAND on a terminal of its own and carries the bytes between our
terminal and it DELAY seconds late, in both directions, as a slow remote
link would. Our terminal is raw meanwhile (Ctrl-C reaches COMMAND as a
byte, its terminal makes the signal); the window size is passed on. Ends
with COMMAND's exit status (128 + N for a signal N).
"""
import fcntl
import os
import select
import sys
import termios
import time
import tty

from pty_child import spawn_on_pty


def main():
    delay = float(sys.argv[1])
    command = sys.argv[2:]
    winsize = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8) if os.isatty(0) else None
    pid, master = spawn_on_pty(command, winsize)

    saved = termios.tcgetattr(0) if os.isatty(0) else None
    if saved:
        tty.setraw(0, termios.TCSANOW)  # a key typed already is kept
    to_child, to_us = [], []  # (when due, bytes)
    child_gone = False
    try:
        while not (child_gone and not to_us):
            now = time.monotonic()
            for queue, fd in ((to_child, master), (to_us, 1)):
                while queue and queue[0][0] <= now:
                    data = queue.pop(0)[1]
                    try:
                        os.write(fd, data)
                    except OSError:
                        pass
            due = [q[0][0] for q in (to_child, to_us) if q]
            timeout = max(0.0, min(due) - now) if due else 0.5
            readers = [0] + ([] if child_gone else [master])
            ready, _, _ = select.select(readers, [], [], timeout)
            for fd in ready:
                try:
                    data = os.read(fd, 4096)
                except OSError:
                    data = b""
                if fd == 0 and data:
                    to_child.append((time.monotonic() + delay, data))
                elif fd == master:
                    if data:
                        to_us.append((time.monotonic() + delay, data))
                    else:
                        child_gone = True
    finally:
        if saved:
            termios.tcsetattr(0, termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    if os.WIFSIGNALED(status):
        return 128 + os.WTERMSIG(status)
    return os.WEXITSTATUS(status)


if __name__ == "__main__":
    sys.exit(main())
