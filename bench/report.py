"""Runs the game and the bare SDL program side by side, and prints each figure against its target."""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

LAUNCHES = 5
PLAYTHROUGHS = Path(__file__).parent.parent / "tests/playthroughs"


def run(*command, quads=""):
    environment = dict(os.environ, SDL_RENDER_VSYNC="0", BENCH_LAUNCH_MS=str(time.monotonic() * 1000))
    done = subprocess.run(list(map(str, command)), input=quads, stdout=subprocess.PIPE, text=True, env=environment, check=True)
    return {name: float(value) for name, value in map(str.split, done.stdout.splitlines())}


def medians(*command, quads=""):
    runs = [run(*command, quads=quads) for _ in range(LAUNCHES)]
    return {name: statistics.median(each[name] for each in runs) for name in runs[0]}


def row(figure, detail, value, limit, unit, at_least=False):
    met = value >= limit if at_least else value <= limit
    print(f"| {figure} | {detail} | {value:.2f}{unit} | {limit}{unit} | {'met' if met else 'missed'} |")


def main(programs):
    game = programs / "bench-game"
    load_before = os.getloadavg()[0]
    launch = medians(game, "launch")
    with tempfile.NamedTemporaryFile("r") as quads:
        sitting = run(game, "sitting", PLAYTHROUGHS, quads.name)
        bare = medians(programs / "bench-bare", round(launch["width"]), round(launch["height"]), quads=quads.read())
    speed = run(game, "speed", PLAYTHROUGHS)["speed"]

    print(f"Load average {load_before:.1f} at the start, {os.getloadavg()[0]:.1f} at the end.\n")
    print("| figure | measured | result | target | |\n|---|---|---|---|---|")
    row("launch to the home page", f"{launch['launch']:.0f} ms; bare {bare['launch']:.0f} ms",
        launch["launch"] / bare["launch"], 2, " x")
    row(f"frame in the busiest scene (level {sitting['busiest_level']:.0f}, {sitting['quads']:.0f} quads)",
        f"{sitting['frame']:.1f} ms; bare {bare['frame']:.1f} ms", sitting["frame"] / bare["frame"], 1.3, " x")
    # A software renderer's frame is not 1/60 s, so waits are counted in the bare program's frames.
    row("tap on a level to its first frame, at worst",
        f"{sitting['worst_level_opening']:.0f} ms; bare frame {bare['frame']:.1f} ms",
        sitting["worst_level_opening"] / bare["frame"], 6, " bare frames")
    row("worst frame at a scene switch or popup",
        f"{sitting['worst_frame']:.0f} ms; median {sitting['median_loading_frame']:.0f} ms",
        sitting["worst_frame"] / bare["frame"], 3, " bare frames")
    row("peak memory above the bare program's", f"{sitting['peak_memory']:.0f} MiB; bare {bare['peak_memory']:.0f} MiB",
        sitting["peak_memory"] - bare["peak_memory"], 100, " MiB")
    row(f"growth of memory from 5 levels to {sitting['levels']:.0f}",
        f"{sitting['memory_after_five']:.0f} to {sitting['memory_after_all']:.0f} MiB",
        100 * (sitting["memory_after_all"] / sitting["memory_after_five"] - 1), 15, "%")
    row("driver speed, without drawing", "every playthrough", speed, 300, " x", at_least=True)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
