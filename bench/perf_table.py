#!/usr/bin/env python3
"""Prints the performance table of docs/PERFORMANCE.md as Markdown from the benchmarks' JSON output.

usage: perf_table.py DIR   (DIR holds bench_demo.json, bench_vehicle.json and bench_stage.json)
"""
import json
import pathlib
import sys


def load(directory, name):
    path = directory / f"{name}.json"
    try:
        runs = json.loads(path.read_text())["benchmarks"]
    except (OSError, ValueError, KeyError) as error:
        print(f"perf_table: no figures from {name} ({error})", file=sys.stderr)
        return {}
    return {run["name"].split("/")[0]: run for run in runs if "error_occurred" not in run}


def cpu_us(run):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]
    return run["cpu_time"] * scale


def cpu_ms(run):
    return cpu_us(run) / 1e3


def real_ms(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


def main():
    directory = pathlib.Path(sys.argv[1])
    demo, vehicle, stage = (load(directory, n) for n in ("bench_demo", "bench_vehicle", "bench_stage"))
    rows = []

    def row(what, now, goal, ratio):
        rows.append(f"| {what} | {now} | {goal} | {ratio} |")

    floor = demo.get("BM_FullScreenTerrainQuad")
    for name, label, goal in (("BM_DemoFrameRenderScale100", "demo frame, render scale 1.0, 1280x720, LP_NUM_THREADS=2, against one full-screen terrain pass", 1.5),
                              ("BM_DemoFrameRenderScale50", "the same at render scale 0.5", 1.0)):
        run = demo.get(name)
        if run and floor:
            ratio = real_ms(run) / real_ms(floor)
            row(label, f"{real_ms(run):.1f} ms = {ratio:.2f}x the floor ({real_ms(floor):.1f} ms)", f"<= {goal}x", f"{ratio / goal:.2f}")
        else:
            row(label, "not measured (bench_demo needs a GL window)", f"<= {goal}x", "-")

    for ours, bullet, label, goal in (("ourWheels", "bulletRaycastVehicle", "truck step, our wheels against Bullet's raycast vehicle", 1.2),
                                      ("ourSceneWithoutTruck", "bulletSceneWithoutTruck", "scene without a truck, our physics layer against raw Bullet", 1.1)):
        a, b = vehicle.get(ours), vehicle.get(bullet)
        if a and b:
            ratio = cpu_us(a) / cpu_us(b)
            row(label, f"{cpu_us(a):.1f} / {cpu_us(b):.1f} us = {ratio:.2f}x", f"<= {goal}x", f"{ratio / goal:.2f}")
        else:
            row(label, "not measured", f"<= {goal}x", "-")

    run = stage.get("headlessStageFrame")
    if run:
        per_frame = cpu_ms(run) / run["frames"]
        row("headless frame of stage 1 at 60 fps with the autopilot, scene load included",
            f"{per_frame:.3f} ms ({run['frames']:.0f} frames in {cpu_ms(run) / 1000:.2f} s of CPU)", "<= 0.33 ms", f"{per_frame / 0.33:.2f}")
    for name, label in (("levelSceneBuild", "level scene build (first level scene)"),
                        ("sceneSwitchThroughLoading", "scene switch level -> \"Loading\" -> level, besides the 1 s bar")):
        run = stage.get(name)
        row(label, f"{cpu_ms(run):.1f} ms" if run else "not measured", "< 100 ms", f"{cpu_ms(run) / 100:.2f}" if run else "-")

    print("| what | now | goal | now / goal |")
    print("|---|---|---|---|")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
