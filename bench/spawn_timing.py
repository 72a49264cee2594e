"""A process timed from its spawn to its end, with nothing else of ours in
the figure (no shell, no timer process)."""

import os
import time


def timed_run(argv, stdin_path=os.devnull):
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
