#!/usr/bin/env python3
"""Prints each speed and memory goal of the game next to the figure measured now.

  bench/goals.py BUILD_DIR [--soak-levels 10000]

BUILD_DIR holds the Release build with the benchmarks (build/bench). Each goal is printed beside its figure and
the margin left. Short benchmarks run several times and the median is reported: one run is not a verdict on a
shared machine; the frame benchmarks (bench/frames.cpp) run once, as each is minutes of frames whose median,
99th percentile and worst frame are their own. Ends with the list of the goals missed and exits 1 when any
is; a benchmark or tool that cannot run is an error, not a miss: it is named and the exit status is 2.
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
MISSED = []


class CannotMeasure(Exception):
    pass


def run_benchmark(program, name_filter, repetitions):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        run = subprocess.run([str(program), f"--benchmark_filter={name_filter}", f"--benchmark_out={out.name}",
                              "--benchmark_out_format=json", f"--benchmark_repetitions={repetitions}"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        if run.returncode != 0:
            raise CannotMeasure(f"{program.name} exited {run.returncode}: {run.stderr.strip()[-2000:]}")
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
    line = f"{label}: {figure}   [goal {goal}, margin {margin:+.3g} {unit}]"
    print(f"{'met   ' if met else 'MISSED'} {line}")
    if not met:
        MISSED.append(line)
    return met


def run_goal_script(command):
    """Runs a script that judges goals of its own, its lines passed through; True when it met them all."""
    script = subprocess.run([sys.executable, *map(str, command)], stdout=subprocess.PIPE, text=True)
    print(script.stdout, end="")
    missed = [line[len("MISSED "):] for line in script.stdout.splitlines() if line.startswith("MISSED")]
    MISSED.extend(missed)
    if script.returncode not in (0, 1) or (script.returncode == 1 and not missed):
        raise CannotMeasure(f"{pathlib.Path(command[0]).name} exited {script.returncode} without a figure")
    return script.returncode == 0


def analyze_seconds(pinlock):
    """Wall time of the designers' level analysis over levels 1 to 10,000, 20 players of each kind, two workers."""
    started = time.monotonic()
    run = subprocess.run([str(pinlock), "analyze", "--from", "1", "--to", "10000", "--players", "20", "--jobs", "2"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seconds = time.monotonic() - started
    if run.returncode != 0:
        raise CannotMeasure(f"pinlock analyze exited {run.returncode}: {run.stderr.strip()[-2000:]}")
    return seconds


# Goals of the frames a player sees at the canvas size (software renderer, the largest board); a 1080 x 1920
# canvas has 2.25 times the pixels and may take twice as long.
FRAME_GOALS = (
    ("BM_PlacingByTouch", "placing frame by touch", (("median_ms", 4.0), ("p99_ms", 8.33))),
    ("BM_Demo60s", "60 s demo frame", (("worst_ms", 16.7), ("p99_ms", 8.33))),
    ("BM_IdleFrame", "idle frame", (("median_ms", 0.5),)),
)
SIZES = ((720, 1280, 1.0), (1080, 1920, 2.0))


def judge(args):
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--soak-levels", type=int, default=10000)
    args = parser.parse_args(args)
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
            if "layers_made" in run:
                figure += f", kept layer drawn anew {run['layers_made']:.0f} times"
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
    analyze = analyze_seconds(pinlock)
    ok &= report("level analysis of levels 1 to 10,000, 20 players of each kind, 2 workers, wall time",
                 f"{analyze:.1f} s", 60.0, "s", analyze)
    ok &= run_goal_script([HERE / "startup.py", pinlock])
    ok &= run_goal_script([HERE / "memory_soak.py", pinlock, "--levels", args.soak_levels])
    return ok


def main():
    try:
        ok = judge(sys.argv[1:])
    except CannotMeasure as error:
        print(f"error: {error}", file=sys.stderr)
        return 2
    if ok:
        print("== every goal met")
        return 0
    print(f"== {len(MISSED)} goal{'s' if len(MISSED) != 1 else ''} missed:")
    for line in MISSED:
        print(f"MISSED {line}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
