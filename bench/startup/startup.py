#!/usr/bin/env python3
"""Start-up time and peak memory of the four programs against a bare Qt window.

    bench/startup/startup.py [--build DIR] [--runs N] [--platform NAME]

Each program is started with VLM_QUIT_WHEN_SHOWN=1: it ends as soon as its main
window has painted once. The time from start to that end and the process's
peak resident memory are taken per run; the runs of all programs interleave
(round after round), so a busy machine slows them alike. Prints the medians and
each program's ratio to the bare window (bench-bin/bare_window, built beside
the programs). Each program gets a HOME and XDG folders of its own, and one
run before the measured ones, so its first-run work (registering the desktop
entries and file types) is not counted. The default
platform is Qt's offscreen one (no display needed); --platform xcb measures on
the desktop of $DISPLAY.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAMS = [
    ("bare window", "bench-bin/bare_window"),
    ("VLM Client", "bin/VLMClient"),
    ("VLMFBD", "bin/VLMFBD"),
    ("VLMLAD", "bin/VLMLAD"),
    ("VLMV3_UpDate", "bin/VLMV3_UpDate"),
]


def run_once(path, platform, home):
    """Seconds to the first paint's end, processor seconds and peak memory in MB of one run."""
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_RUNTIME_DIR": home,
        "QT_QPA_PLATFORM": platform,
        "VLM_QUIT_WHEN_SHOWN": "1",
    })
    start = time.perf_counter()
    proc = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + 30
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.perf_counter() > deadline:
            proc.kill()
            os.wait4(proc.pid, 0)
            raise RuntimeError(f"{path} did not show its window within 30 s")
        time.sleep(0.001)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{path} ended with {os.waitstatus_to_exitcode(status)}")
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(top, "build"))
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--platform", default="offscreen")
    args = ap.parse_args()

    programs = [(name, os.path.join(args.build, rel)) for name, rel in PROGRAMS]
    for name, path in programs:
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build it first")
    times = {name: [] for name, _ in programs}
    peaks = {name: [] for name, _ in programs}
    cpus = {name: [] for name, _ in programs}
    with tempfile.TemporaryDirectory(prefix="vlm-startup-") as scratch:
        homes = {}
        for i, (name, path) in enumerate(programs):
            homes[name] = os.path.join(scratch, str(i))
            os.makedirs(homes[name], mode=0o700)
            run_once(path, args.platform, homes[name])  # first run; warms the disk cache
        for _ in range(args.runs):
            for name, path in programs:
                t, c, m = run_once(path, args.platform, homes[name])
                times[name].append(t)
                cpus[name].append(c)
                peaks[name].append(m)

    def med(table, name):
        return statistics.median(table[name])

    bare = programs[0][0]
    print(f"start-up to the first paint, median of {args.runs} interleaved runs ({args.platform} platform)")
    print("(processor time counts the process's own work only: steadier than the wall time on a busy machine)")
    print(f"{'program':<14} {'time ms':>8} {'x bare':>7} {'cpu ms':>7} {'x bare':>7} {'peak MB':>8} {'x bare':>7}")
    for name, _ in programs:
        t, c, m = med(times, name), med(cpus, name), med(peaks, name)
        print(f"{name:<14} {t * 1000:8.0f} {t / med(times, bare):7.2f} {c * 1000:7.0f} {c / med(cpus, bare):7.2f}"
              f" {m:8.1f} {m / med(peaks, bare):7.2f}")

if __name__ == "__main__":
    main()
