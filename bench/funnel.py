#!/usr/bin/env python3
"""The funnel at scale: load and report time on SQLite and on ClickHouse, by number of players.

For each size, a simulated population (`pinlock simulate-players --days 14`, seed 1) is written once into
WORK/players-N (kept for the next run; compressed with gzip -1 from a million players on), then `pinlock funnel --timings` reads it into a temporary SQLite
database and into a ClickHouse server started for the run on a loopback port (scripts/clickhouse-local,
its own folder under WORK). Both reports must be identical. Prints one row per size with the load and
report seconds of each engine, their ratio, and the growth of each figure from the size before. Exits 1 when
the reports differ or a run fails, or when ClickHouse's report on the largest size takes over --report-limit.

  bench/funnel.py PINLOCK WORK [--players 10000 100000 1000000] [--report-limit 60] [--jobs N]
"""
import argparse
import os
import re
import subprocess
import sys
import time

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts")
COMPRESS_FROM = 1_000_000
TIMINGS = re.compile(r"load ([0-9.]+) s, report ([0-9.]+) s")


def population(pinlock, work, players):
    folder = os.path.join(work, f"players-{players}")
    done = os.path.join(work, f"players-{players}.done")
    if not os.path.exists(done):
        started = time.monotonic()
        subprocess.run([pinlock, "simulate-players", "--players", str(players), "--days", "14", "--seed", "1",
                        "--out", folder], check=True, stdout=subprocess.DEVNULL)
        print(f"  simulated {players} players in {time.monotonic() - started:.1f} s", file=sys.stderr)
        if players >= COMPRESS_FROM:
            # A million players' files take some 19 GB plain, 3 GB compressed.
            subprocess.run(f"find '{folder}' -name '*.jsonl' -print0 | xargs -0 -P 3 -n 2000 gzip -1", shell=True,
                           check=True)
        open(done, "w").close()
    return folder


def funnel(pinlock, folder, jobs, *extra):
    run = subprocess.run([pinlock, "funnel", folder, "--timings", "--jobs", str(jobs), *extra], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"pinlock funnel {' '.join(extra)} failed: {run.stderr}")
    load, report = map(float, TIMINGS.search(run.stderr).groups())
    return run.stdout, load, report


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pinlock")
    parser.add_argument("work")
    parser.add_argument("--players", type=int, nargs="+", default=[10_000, 100_000, 1_000_000])
    parser.add_argument("--report-limit", type=float, default=60.0)
    parser.add_argument("--jobs", type=int, default=0, help="threads reading the files (0: one per core)")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    server = os.path.join(args.work, "clickhouse")
    url = subprocess.run([os.path.join(SCRIPTS, "clickhouse-local"), "start", server], check=True,
                         capture_output=True, text=True).stdout.strip()
    rows = []
    try:
        for players in args.players:
            folder = population(args.pinlock, args.work, players)
            sqlite, sl, sr = funnel(args.pinlock, folder, args.jobs)
            clickhouse, cl, cr = funnel(args.pinlock, folder, args.jobs, "--clickhouse", url, "--table", f"bench_{players}",
                                        "--fresh")
            if sqlite != clickhouse:
                sys.exit(f"{players} players: the reports differ")
            lines = re.search(r"read \d+ files, (\d+) lines", sqlite).group(1)
            rows.append((players, int(lines), sl, sr, cl, cr))
            print(f"  {players} players done", file=sys.stderr)
    finally:
        subprocess.run([os.path.join(SCRIPTS, "clickhouse-local"), "stop", server], check=False)

    print("| players | event lines | SQLite load s | SQLite report s | ClickHouse load s | ClickHouse report s "
          "| load ratio SQLite/CH | report ratio SQLite/CH | growth of each from the size before |")
    print("|---|---|---|---|---|---|---|---|---|")
    previous = None
    for players, lines, sl, sr, cl, cr in rows:
        growth = "-"
        if previous:
            p = previous
            growth = (f"×{players / p[0]:.0f} players: SQLite load ×{sl / p[2]:.1f}, report ×{sr / p[3]:.1f}; "
                      f"ClickHouse load ×{cl / p[4]:.1f}, report ×{cr / p[5]:.1f}")
        print(f"| {players:,} | {lines:,} | {sl:.2f} | {sr:.2f} | {cl:.2f} | {cr:.2f} | {sl / cl:.2f} | "
              f"{sr / cr:.1f} | {growth} |")
        previous = (players, lines, sl, sr, cl, cr)
    if rows and rows[-1][5] > args.report_limit:
        sys.exit(f"ClickHouse's report on {rows[-1][0]} players took {rows[-1][5]:.1f} s, over {args.report_limit} s")


if __name__ == "__main__":
    main()
