#!/usr/bin/env python3
"""Prints each speed and memory goal of the game next to the figure measured now.

  bench/goals.py BUILD_DIR [--soak-levels 10000]

BUILD_DIR holds the Release build with the benchmarks (build/bench). Benchmarks run several times and the
median is reported: one run is not a verdict on a shared machine. Exits 1 when a goal is missed.
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent


def run_benchmark(program, name_filter, repetitions):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([str(program), f"--benchmark_filter={name_filter}", f"--benchmark_out={out.name}",
                        "--benchmark_out_format=json", f"--benchmark_repetitions={repetitions}"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        results = json.load(open(out.name))
    runs = {}
    for b in results["benchmarks"]:
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"].split("/min_time")[0], []).append(b)
    return runs


def median(runs, field):
    return statistics.median(r[field] for r in runs)


def to_ms(run, field):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
    return run[field] * scale


def report(label, figure, goal, met):
    print(f"{'met   ' if met else 'MISSED'} {label}: {figure}   [goal {goal}]")
    return met


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--soak-levels", type=int, default=10000)
    args = parser.parse_args()
    bench = args.build / "bench"
    ok = True

    print("== goals")
    render = run_benchmark(bench / "bench_render", "BM_", 3)
    for name, goal in (("BM_SoftwareFrame720x1280Idle", 8.33), ("BM_SoftwareFrame720x1280Placing", 8.33),
                       ("BM_Headless2xFrameWithReadBackIdle", 25.0), ("BM_Headless2xFrameWithReadBackPlacing", 25.0)):
        runs = render[name]
        wall = statistics.median(to_ms(r, "real_time") for r in runs)
        cpu = statistics.median(to_ms(r, "cpu_time") for r in runs)
        ok &= report(f"frame of the largest board, {name[3:]}", f"{wall:.2f} ms (cpu {cpu:.2f} ms)", f"<= {goal} ms",
                     wall <= goal)

    core = run_benchmark(bench / "bench_core", "BM_GridPlaceCompletingLine/10$", 5)
    runs = next(iter(core.values()))
    place = statistics.median(r["real_time"] for r in runs)
    ok &= report("Grid::Place completing and scoring a 10-cell line", f"{place:.0f} ns", "<= 100 ns", place <= 100)

    save = run_benchmark(bench / "bench_persistence", "BM_", 5)
    reads = median(save["BM_Reads"], "ratio")
    writes = median(save["BM_DurableWrites"], "ratio")
    ok &= report("save reads against raw SQLite (median ratio of 5 alternating runs)", f"{reads:.2f}x", ">= 0.8x",
                 reads >= 0.8)
    ok &= report("durable save writes against raw SQLite (median ratio of 5 alternating runs)", f"{writes:.2f}x",
                 ">= 0.9x", writes >= 0.9)

    pinlock = args.build / "pinlock"
    ok &= subprocess.run([sys.executable, str(HERE / "startup.py"), str(pinlock)]).returncode == 0
    ok &= subprocess.run([sys.executable, str(HERE / "memory_soak.py"), str(pinlock), "--levels",
                          str(args.soak_levels)]).returncode == 0
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
