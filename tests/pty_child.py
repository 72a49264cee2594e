"""A program on a terminal of its own, for the tests that play the terminal."""
import fcntl
import os
import termios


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
