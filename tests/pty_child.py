"""A program on a terminal of its own, for the tests that play the terminal."""
import fcntl
import os
import select
import termios
import time


def spawn_on_pty(argv, winsize=None, term=None):
    """Starts argv with a new pty as its controlling terminal and its standard
    input, output and error; winsize (packed struct winsize) is set first.
    Returns (pid, master descriptor)."""
    master, slave = os.openpty()
    if winsize is not None:
        fcntl.ioctl(slave, termios.TIOCSWINSZ, winsize)
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        if slave > 2:
            os.close(slave)
        if term is not None:
            os.environ["TERM"] = term
        os.execvp(argv[0], argv)
    os.close(slave)
    return pid, master


class Reader:
    """What a descriptor has given so far (`out`), read on as far as needed."""

    def __init__(self, fd):
        self.fd = fd
        self.out = bytearray()

    def read_until(self, marker, since=0, seconds=10):
        """Whether `marker` comes at or after byte `since` within `seconds`;
        False too when the descriptor ends first."""
        end = time.monotonic() + seconds
        while self.out.find(marker, since) == -1:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return False
            try:
                data = os.read(self.fd, 65536)
            except OSError:  # a pty's master once its child is gone
                return False
            if not data:
                return False
            self.out.extend(data)
        return True


def start_as_sixel_terminal(tpd, winsize, check, title):
    """tpd on a pty of that size (packed struct winsize) under
    xterm-256color, its device-attributes question answered as a sixel
    terminal answers it, read up to `title`. Returns (pid, master, Reader)."""
    pid, master = spawn_on_pty([tpd], winsize, term="xterm-256color")
    reader = Reader(master)
    check("the device attributes are asked", reader.read_until(b"\x1b[c"))
    os.write(master, b"\x1b[?62;4c")  # a sixel terminal
    check("title", reader.read_until(title))
    return pid, master, reader


class Checks:
    """Each check printed as it is made; `status()` is the script's exit status."""

    def __init__(self):
        self.passes = []
        self.failures = []

    def __call__(self, what, ok):
        print(("ok   " if ok else "FAIL ") + what)
        (self.passes if ok else self.failures).append(what)

    def status(self):
        print("%d passed, %d failed" % (len(self.passes), len(self.failures)))
        return 1 if self.failures else 0
