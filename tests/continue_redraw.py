#!/usr/bin/env python3
"""continue_redraw.py TPD

The program stopped and continued on a terminal of our own: after a SIGSTOP,
which no handler sees, the shell sets its own terminal mode (here: the test
does); once continued, the program's mode is back, so one key answers
without Enter, and the screen is drawn again. After Ctrl-Z (SIGTSTP) and the
continue at the schematic of a sixel terminal, the picture itself is sent
again, not only the text screen behind it. Keys read raw in stream form,
in a process group with no shell to stop it (orphaned, where the kernel
drops a stop): Ctrl-Z leaves the terminal raw.
"""
import fcntl
import os
import signal
import struct
import sys
import termios
import time

from pty_child import Checks, Reader, start_as_sixel_terminal

TITLE = "ПРОГРАММА".encode()
LIST = "C = 8".encode()  # a piece of the circuit list that curses sends whole


def main():
    tpd = sys.argv[1]
    check = Checks()
    pid, master, reader = start_as_sixel_terminal(tpd, struct.pack("HHHH", 24, 80, 640, 480), check, TITLE)
    out, read_until = reader.out, reader.read_until

    def raw_mode():
        lflag = termios.tcgetattr(slave)[3]
        return not lflag & (termios.ICANON | termios.ECHO)

    slave = os.open("/proc/%d/fd/0" % pid, os.O_RDWR | os.O_NOCTTY)  # its terminal, by now
    check("the program's terminal mode", raw_mode())

    os.kill(pid, signal.SIGSTOP)
    time.sleep(0.2)
    attrs = termios.tcgetattr(slave)
    attrs[3] |= termios.ICANON | termios.ECHO  # what a shell leaves
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    mark = len(out)
    os.kill(pid, signal.SIGCONT)
    check("continued: the title drawn again", read_until(TITLE, mark))
    check("continued: the program's terminal mode again", raw_mode())
    os.write(master, b"x")
    check("continued: one key answers the title", read_until(LIST, mark))

    def picture_after(since):  # a whole sixel picture sent after that byte
        return read_until(b"\x1bP", since) and read_until(b"\x1b\\", out.find(b"\x1bP", since))

    mark = len(out)
    os.write(master, b"5\r")
    check("the picture", picture_after(mark))
    mark = len(out)
    os.kill(pid, signal.SIGTSTP)
    time.sleep(0.2)
    os.kill(pid, signal.SIGCONT)
    check("after Ctrl-Z and the continue: the picture sent again", picture_after(mark))

    os.kill(pid, signal.SIGTERM)
    _, status = os.waitpid(pid, 0)
    code = 128 + os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
    check("exit status 143 (got %d)" % code, code == 143)

    # Stream form: the keys from a terminal of its own, the transcript to a pipe.
    master, slave = os.openpty()
    transcript, writer = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        os.dup2(slave, 0)
        os.dup2(writer, 1)
        os.dup2(writer, 2)
        os.execv(tpd, [tpd])
    os.close(writer)
    reader = Reader(transcript)
    out, transcript_shows = reader.out, reader.read_until

    check("stream form: title", transcript_shows(TITLE, 0))
    check("stream form: raw mode", raw_mode())
    os.kill(pid, signal.SIGTSTP)
    time.sleep(0.3)
    check("stream form, a stop dropped: still raw", raw_mode())
    mark = len(out)
    os.write(master, b"x")
    check("stream form, a stop dropped: one key answers", transcript_shows(LIST, mark))
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
