#!/usr/bin/env python3
"""Memory over a long demo: runs `pinlock demo --levels N` and reads the process's anonymous resident memory
(RssAnon: the heap and the stacks; the file-backed pages of the program and its libraries come and go with the
page cache and say nothing of a leak) at every level it finishes. Prints it after the first 100 levels, at the
end, and the rise between the two; exits 1 when the rise is --limit-mb or more, 2 when the demo fails.

  bench/memory_soak.py PINLOCK [--levels 10000] [--limit-mb 1]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

WARM_UP_LEVELS = 100


def rss_anon_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("RssAnon:"):
                return int(line.split()[1])
    raise RuntimeError("no RssAnon for the demo process")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pinlock")
    parser.add_argument("--levels", type=int, default=10000)
    parser.add_argument("--limit-mb", type=float, default=1.0)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pinlock-soak-") as folder:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        started = time.monotonic()
        demo = subprocess.Popen([args.pinlock, "--data-dir", folder, "demo", "--levels", str(args.levels)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        level_line = re.compile(r"^level (\d+):")
        warm, last, levels, peak = None, None, 0, 0
        for line in demo.stdout:
            match = level_line.match(line)
            if not match:
                continue
            levels += 1
            last = rss_anon_kib(demo.pid)
            peak = max(peak, last)
            if levels == WARM_UP_LEVELS:
                warm = last
        status = demo.wait()
    if status != 0 or warm is None:
        print(f"demo exited {status} after {levels} levels: no figure", file=sys.stderr)
        return 2
    rise = (last - warm) / 1024.0
    met = rise < args.limit_mb
    print(f"{'met   ' if met else 'MISSED'} memory over {levels} demo levels ({time.monotonic() - started:.0f} s): "
          f"anonymous RSS {warm / 1024:.1f} MB after {WARM_UP_LEVELS} levels, {last / 1024:.1f} MB at the end "
          f"(peak {peak / 1024:.1f} MB): rise {rise:.2f} MB   [goal < {args.limit_mb:g} MB, margin "
          f"{args.limit_mb - rise:+.2f} MB]")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
