#!/usr/bin/env python3
"""Prints each speed and memory goal of the game next to the figure measured now.

  bench/goals.py BUILD_DIR [--soak-levels 10000]

BUILD_DIR holds the Release build with the benchmarks (build/bench). Each goal is printed beside its figure and
the margin left. Short benchmarks run several times and the median is reported: one run is not a verdict on a
shared machine; the frame benchmarks (bench/frames.cpp) run once, as each is minutes of frames whose median,
99th percentile and worst frame are their own. Exits 1 when a goal is missed.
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


def report(label, figure, limit, unit, value, at_least=False):
    """Prints the figure beside its goal and the margin left; True when the goal is met."""
    met = value >= limit if at_least else value <= limit
    margin = value - limit if at_least else limit - value
    goal = f"{'>=' if at_least else '<='} {limit:g} {unit}"
    print(f"{'met   ' if met else 'MISSED'} {label}: {figure}   [goal {goal}, margin {margin:+.3g} {unit}]")
    return met


# Goals of the frames a player sees at the canvas size (software renderer, the largest board); a 1080 x 1920
# canvas has 2.25 times the pixels and may take twice as long.
FRAME_GOALS = (
    ("BM_PlacingByTouch", "placing frame by touch", (("median_ms", 4.0), ("p99_ms", 8.33))),
    ("BM_Demo60s", "60 s demo frame", (("worst_ms", 16.7), ("p99_ms", 8.33))),
    ("BM_IdleFrame", "idle frame", (("median_ms", 0.5),)),
)
SIZES = ((720, 1280, 1.0), (1080, 1920, 2.0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--soak-levels", type=int, default=10000)
    args = parser.parse_args()
    bench = args.build / "bench"
    ok = True

    print("== goals")
    # One run each (a run is whole minutes of frames; its percentiles are its own repetitions).
    frames = run_benchmark(bench / "bench_frames", "BM_", 1)
    for name, label, goals in FRAME_GOALS:
        for width, height, scale in SIZES:
            run = frames[f"{name}/{width}/{height}/iterations:1"][0]
            figure = ", ".join(f"{field[:-3]} {run[field]:.2f} ms" for field in ("median_ms", "p99_ms", "worst_ms"))
            if "drawn_whole_pct" in run:
                figure += f", {run['drawn_whole_pct']:.0f} % of frames drawn whole"
            for field, limit in goals:
                ok &= report(f"{label} at {width} x {height}, {field[:-3]}", figure, limit * scale, "ms", run[field])
    logic = frames["BM_LogicFrameWithPlacement/iterations:1"][0]
    ok &= report("logic frame with a placement, save on disk, median",
                 f"{logic['median_ms'] * 1e3:.0f} us (p99 {logic['p99_ms'] * 1e3:.0f} us, "
                 f"{logic['frames']:.0f} placements)", 100, "us", logic["median_ms"] * 1e3)

    render = run_benchmark(bench / "bench_render", "BM_", 3)
    for name, goal in (("BM_Headless2xFrameWithReadBackIdle", 25.0), ("BM_Headless2xFrameWithReadBackPlacing", 25.0)):
        runs = render[name]
        wall = statistics.median(to_ms(r, "real_time") for r in runs)
        cpu = statistics.median(to_ms(r, "cpu_time") for r in runs)
        ok &= report(f"frame of the largest board, {name[3:]}", f"{wall:.2f} ms (cpu {cpu:.2f} ms)", goal, "ms", wall)

    core = run_benchmark(bench / "bench_core", "BM_GridPlaceCompletingLine/10$", 5)
    runs = next(iter(core.values()))
    place = statistics.median(r["real_time"] for r in runs)
    ok &= report("Grid::Place completing and scoring a 10-cell line", f"{place:.0f} ns", 100, "ns", place)

    solver = run_benchmark(bench / "bench_solver", "BM_SolverWorstGuessOn10Cells|BM_DemoFramesOnTheLargestBoards", 1)
    worst_guess = solver["BM_SolverWorstGuessOn10Cells/iterations:1"][0]
    ok &= report("solver, worst guess over 2000 games on 10 cells (thread cpu)",
                 f"{worst_guess['worst_ms']:.2f} ms (p99 {worst_guess['p99_us']:.0f} us)", 2.0, "ms",
                 worst_guess["worst_ms"])
    demo = solver["BM_DemoFramesOnTheLargestBoards/iterations:1"][0]
    ok &= report("demo player's play frames on the largest boards, undrawn (thread cpu), worst",
                 f"{demo['worst_play_frame_ms']:.2f} ms", 16.0, "ms", demo["worst_play_frame_ms"])

    save = run_benchmark(bench / "bench_persistence", "BM_", 5)
    reads = median(save["BM_Reads"], "ratio")
    writes = median(save["BM_DurableWrites"], "ratio")
    ok &= report("save reads against raw SQLite (median ratio of 5 alternating runs)", f"{reads:.2f}x", 0.8, "x",
                 reads, at_least=True)
    ok &= report("durable save writes against raw SQLite (median ratio of 5 alternating runs)", f"{writes:.2f}x",
                 0.9, "x", writes, at_least=True)

    pinlock = args.build / "pinlock"
    ok &= subprocess.run([sys.executable, str(HERE / "startup.py"), str(pinlock)]).returncode == 0
    ok &= subprocess.run([sys.executable, str(HERE / "memory_soak.py"), str(pinlock), "--levels",
                          str(args.soak_levels)]).returncode == 0
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
