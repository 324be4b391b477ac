#!/usr/bin/env python3
"""Sets each figure of a benchmark run beside the floor it must reach: bench/floors.py FIGURES.json

The floors that are relative to a bare window or to one full-screen quad take that measure from the same run. The exit
status is 1 when a figure misses its floor."""

import json
import sys


def load(path):
    with open(path, encoding="utf-8") as file:
        figures = json.load(file)
    runs, failures = {}, {}
    for run in figures["benchmarks"]:
        name = run["run_name"].split("/iterations:")[0]
        if run.get("error_occurred"):
            failures[name] = run.get("error_message", "failed")
        elif run.get("run_type") == "iteration":
            runs[name] = run
    return figures.get("context", {}), runs, failures


def rows(runs):
    """What | as measured | what it must reach | whether it does, for every benchmark that ran."""
    if run := runs.get("BattleHeadless"):
        speed, slowest = run["x real time"], run["99th percentile ms"]
        yield "six-unit battle, headless: speed", f"{speed:.0f} x real time", "100 x real time", speed >= 100
        yield "  99 frames in 100 under", f"{slowest:.3f} ms", "1 ms", slowest < 1
    if run := runs.get("BattleDrawn"):
        frame, quad, calls = run["figure"], run["floor"], run["most draw calls"]
        yield "  drawn at 1280x720: mean frame", f"{frame:.2f} ms = {frame / quad:.1f} quads", \
            f"8 quads of {quad:.2f} ms", frame <= 8 * quad
        yield "  draw calls in a frame, at most", f"{calls:.0f}", "150", calls <= 150
    if run := runs.get("StartToTitle"):
        game, bare = run["figure"], run["floor"]
        yield "start to the first title frame", f"{game / 1e3:.2f} s = {game / bare:.1f} bare windows", \
            f"3 bare windows of {bare / 1e3:.2f} s", game <= 3 * bare
    if run := runs.get("PeakMemoryInBattle"):
        game, bare = run["figure"], run["floor"]
        yield "peak memory in a drawn battle", f"{game:.0f} MB = bare window + {game - bare:.0f} MB", \
            f"bare window of {bare:.0f} MB + 150 MB", game - bare <= 150
    if run := runs.get("BattlesInARow"):
        objects, textures, blocks = run["more objects"], run["more textures"], run["more allocations"]
        heap, first, battles = run["figure"], run["floor"], run["battles"]
        yield "20 battles in a row: live objects", f"{objects:+.0f}", "+0", objects == 0
        yield "  live textures", f"{textures:+.0f}", "+0", textures == 0
        yield "  live allocations", f"{blocks:+.0f}", f"fewer than one a battle, {battles:+.0f}", blocks < battles
        yield "  heap", f"{heap:.1f} MB = {100 * (heap / first - 1):+.1f} %", \
            f"{first:.1f} MB +- 2 %", abs(heap / first - 1) <= 0.02
    for case, what in (("local_rows", "rows of a local table"), ("server_rows", "rows of a server table"),
                       ("list_rows", "rows of a list"), ("queued_messages", "queued messages")):
        if run := runs.get(f"TenTimes/{case}"):
            many, few = run["figure"], run["floor"]
            yield f"ten times the {what}", f"{many / few:.1f} x the time ({few:.1f} -> {many:.1f} ms)", \
                "12 x the time", many <= 12 * few
    if run := runs.get("WarehouseOpening"):
        mean, worst = run["real_time"], run["worst ms"]
        yield "warehouse of 300 orders and 300 cards: worst opening", f"{worst:.1f} ms (mean {mean:.1f} ms)", \
            "25 ms", worst < 25
    if run := runs.get("WarehouseTriangles"):
        cards, floor = run["figure"], run["floor"]
        yield "  triangles of 300 cards", f"{cards:.0f}", f"{floor:.0f}, those of the cards in view", cards <= floor


def extras(runs):
    """Figures that have no floor, but that are worth watching."""
    if run := runs.get("RoomFrame"):
        yield "home room, half an hour: mean and worst frame", \
            f"{run['cpu_time'] / 1e3:.3f} ms, {run['worst ms']:.2f} ms"


def main():
    context, runs, failures = load(sys.argv[1])
    table = list(rows(runs))
    width = max([len(what) for what, *_ in table] + [0])
    measured = max([len(figure) for _, figure, *_ in table] + [0])
    print(f"\n{context.get('date', '')}, {context.get('num_cpus', '?')} processors")
    print(f"{'':{width}}  {'as measured':{measured}}  must reach")
    for what, figure, floor, met in table:
        print(f"{what:{width}}  {figure:{measured}}  {floor:32}  {'met' if met else 'NOT MET'}")
    for what, figure in extras(runs):
        print(f"{what:{width}}  {figure}")
    for name, error in failures.items():
        print(f"{name} measured nothing: {error}")
    return 0 if all(met for *_, met in table) and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
