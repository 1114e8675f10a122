#!/usr/bin/env python3
"""Start-up: the game time at which the board first takes a touch, as a whole headless process.

For each frame time from the loading wait on, plays a one-line script that touches offered pin 1 at that time;
the first time that succeeds is when the board became touchable. Prints it and the process's wall time for that
run; exits 1 above --limit seconds.

  bench/startup.py PINLOCK [--limit 0.30]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

FRAME = 1.0 / 60.0


def touches_at(pinlock, seconds, folder):
    script = os.path.join(folder, "touch.txt")
    with open(script, "w") as f:
        f.write(f"{seconds:.4f} touch-pin 1\n{seconds + FRAME:.4f} quit\n")
    data = tempfile.mkdtemp(dir=folder)
    started = time.monotonic()
    run = subprocess.run([pinlock, "--headless", "--data-dir", data, "--script", script], capture_output=True,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    return run.returncode == 0, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pinlock")
    parser.add_argument("--limit", type=float, default=0.30)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pinlock-startup-") as folder:
        for frame in range(12, 60):
            seconds = frame * FRAME
            ok, wall = touches_at(args.pinlock, seconds, folder)
            if ok:
                print(f"board touchable {seconds:.3f} s of game time after start (frame {frame}; "
                      f"the whole headless process took {wall * 1000:.0f} ms)   [goal <= {args.limit:.2f} s]")
                return 0 if seconds <= args.limit + 1e-9 else 1
    print("the board never took a touch in the first second", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
