#!/usr/bin/env python3
"""Start-up, as whole processes: when the loading screen is first on screen, and when the board takes a touch.

Every figure is a median of --runs fresh processes, each with a fresh data folder:
- the loading screen on screen: wall time from spawning the game to its line "first frame on screen", in a
  window under a virtual X display (Xvfb, started once, before the clock) and headless (a play script that
  draws frame 0);
- the board touchable: wall time from spawning the game to its line "board takes touches", in a window under
  Xvfb and headless; and, headless, the game time at which a touch on offered pin 1 first succeeds (one play
  script per frame time from the loading wait on: the first that succeeds is when the board became
  touchable; game time is the same in every run).

The clock starts just before the process is spawned, so loading the program and its libraries counts. The
game's own count since the kernel started it (ticks of 10 ms) is shown beside each loading-screen figure.
Without Xvfb the window figures are reported as not measured and fail. Exits 1 when a goal is missed.

  bench/startup.py PINLOCK [--runs 5] [--screen-limit 0.100] [--board-limit 0.30]
"""
import argparse
import os
import re
import selectors
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FRAME = 1.0 / 60.0
FIRST_FRAME = "first frame on screen"
BOARD_READY = "board takes touches"
# A loaded machine can be slow; this is only the point at which a run counts as hung.
RUN_LIMIT = 60.0


class Xvfb:
    """A virtual display that picks a free number itself: a guessed number can be another run's server."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "600x900x24", "-nolisten",
                                        "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as named:
            number = named.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb named no display")
        self.display = ":" + number
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()


def timed_lines(command, env, wanted):
    """Spawns `command` and returns, for each fragment in `wanted`, the seconds from spawn to the first output
    line that holds it, and the lines themselves. Stops the process once every fragment has been seen."""
    seen = {}
    lines = {}
    started = time.monotonic()
    game = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            start_new_session=True)
    with selectors.DefaultSelector() as poll:
        poll.register(game.stdout, selectors.EVENT_READ)
        pending = b""
        while len(seen) < len(wanted) and time.monotonic() - started < RUN_LIMIT:
            if not poll.select(timeout=1.0):
                continue
            chunk = os.read(game.stdout.fileno(), 65536)
            at = time.monotonic() - started
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            for raw in complete:
                line = raw.decode(errors="replace")
                for fragment in wanted:
                    if fragment not in seen and fragment in line:
                        seen[fragment] = at
                        lines[fragment] = line
    if game.poll() is None:
        os.killpg(game.pid, signal.SIGTERM)
    try:
        game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        os.killpg(game.pid, signal.SIGKILL)
        game.wait()
    game.stdout.close()
    return seen, lines


def own_count_ms(line):
    """The game's own figure on its first-frame line, in ms, when it gives one."""
    found = re.search(r"(\d+) ms after process start", line or "")
    return int(found.group(1)) if found else None


def game_env(**extra):
    return dict(os.environ, SDL_AUDIODRIVER="dummy", **extra)


def window_runs(pinlock, runs, folder):
    """Seconds to the first frame and to the board taking touches, and the game's own first-frame counts."""
    screen, board, own = [], [], []
    with Xvfb() as x:
        for _ in range(runs):
            data = tempfile.mkdtemp(dir=folder)
            seen, lines = timed_lines([pinlock, "--data-dir", data], game_env(DISPLAY=x.display),
                                      (FIRST_FRAME, BOARD_READY))
            if FIRST_FRAME not in seen or BOARD_READY not in seen:
                raise RuntimeError("the game in the window never said " +
                                   (FIRST_FRAME if FIRST_FRAME not in seen else BOARD_READY))
            screen.append(seen[FIRST_FRAME])
            board.append(seen[BOARD_READY])
            own.append(own_count_ms(lines[FIRST_FRAME]))
    return screen, board, own


def headless_first_frame(pinlock, runs, folder):
    script = os.path.join(folder, "first-frame.txt")
    with open(script, "w") as f:
        f.write(f"0 screenshot {os.path.join(folder, 'first-frame.png')}\n{FRAME:.4f} quit\n")
    screen, own = [], []
    for _ in range(runs):
        data = tempfile.mkdtemp(dir=folder)
        seen, lines = timed_lines([pinlock, "--headless", "--data-dir", data, "--script", script], game_env(),
                                  (FIRST_FRAME,))
        if FIRST_FRAME not in seen:
            raise RuntimeError("the headless game never said " + FIRST_FRAME)
        screen.append(seen[FIRST_FRAME])
        own.append(own_count_ms(lines[FIRST_FRAME]))
    return screen, own


def headless_board_wall(pinlock, runs, folder):
    board = []
    for _ in range(runs):
        data = tempfile.mkdtemp(dir=folder)
        seen, _ = timed_lines([pinlock, "--headless", "--data-dir", data, "--frames", "120"], game_env(),
                              (BOARD_READY,))
        if BOARD_READY not in seen:
            raise RuntimeError("the headless game never said " + BOARD_READY)
        board.append(seen[BOARD_READY])
    return board


def touches_at(pinlock, seconds, folder):
    script = os.path.join(folder, "touch.txt")
    with open(script, "w") as f:
        f.write(f"{seconds:.4f} touch-pin 1\n{seconds + FRAME:.4f} quit\n")
    data = tempfile.mkdtemp(dir=folder)
    run = subprocess.run([pinlock, "--headless", "--data-dir", data, "--script", script], capture_output=True,
                         env=game_env())
    return run.returncode == 0


def headless_board_game_time(pinlock, folder):
    for frame in range(12, 60):
        if touches_at(pinlock, frame * FRAME, folder):
            return frame
    return None


def report(label, figure, goal, limit, value):
    """Prints the figure beside its goal and the margin left (seconds, shown in ms); True when met."""
    met = value is not None and value <= limit + 1e-9
    margin = f", margin {(limit - value) * 1000:+.0f} ms" if value is not None else ""
    print(f"{'met   ' if met else 'MISSED'} {label}: {figure}   [goal {goal}{margin}]")
    return met


def spread(values, scale=1000.0, unit="ms"):
    return f"{statistics.median(values) * scale:.0f} {unit} (median of {len(values)}; " \
           f"{min(values) * scale:.0f}-{max(values) * scale:.0f})"


def own_note(counts):
    known = [c for c in counts if c is not None]
    return f", the game's own count {statistics.median(known):.0f} ms" if known else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pinlock")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--screen-limit", type=float, default=0.100)
    parser.add_argument("--board-limit", type=float, default=0.30)
    args = parser.parse_args()
    screen_goal = f"<= {args.screen_limit * 1000:.0f} ms after process start"
    board_goal = f"<= {args.board_limit:.2f} s after start"
    ok = True
    with tempfile.TemporaryDirectory(prefix="pinlock-startup-") as folder:
        if shutil.which("Xvfb"):
            screen, board, own = window_runs(args.pinlock, args.runs, folder)
            ok &= report("loading screen on screen, window under Xvfb", spread(screen) + own_note(own), screen_goal,
                         args.screen_limit, statistics.median(screen))
            after_screen = statistics.median(b - s for b, s in zip(board, screen))
            ok &= report("board touchable, window under Xvfb, wall time",
                         spread(board) + f", {after_screen * 1000:.0f} ms after the loading screen came up",
                         board_goal, args.board_limit, statistics.median(board))
        else:
            ok &= report("loading screen on screen and board touchable, window under Xvfb", "not measured: no Xvfb",
                         screen_goal, args.screen_limit, None)
        screen, own = headless_first_frame(args.pinlock, args.runs, folder)
        ok &= report("loading screen on screen, headless", spread(screen) + own_note(own), screen_goal,
                     args.screen_limit, statistics.median(screen))
        frame = headless_board_game_time(args.pinlock, folder)
        if frame is None:
            ok &= report("board touchable, headless, game time", "never in the first second", board_goal,
                         args.board_limit, None)
        else:
            ok &= report("board touchable, headless, game time", f"{frame * FRAME:.3f} s (frame {frame})", board_goal,
                         args.board_limit, frame * FRAME)
        board = headless_board_wall(args.pinlock, args.runs, folder)
        ok &= report("board touchable, headless, wall time", spread(board), board_goal, args.board_limit,
                     statistics.median(board))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
