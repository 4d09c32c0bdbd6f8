#!/usr/bin/env python3
"""Start-up time, peak memory and idle processor time of the four programs against a bare Qt window.

    bench/startup/startup.py [--build DIR] [--against DIR] [--runs N] [--idle-seconds S] [--platform NAME]

Each program is started with VLM_QUIT_WHEN_SHOWN=1: it ends as soon as its main
window has painted once. The time from start to that end and the process's
peak resident memory are taken per run; the runs of all programs interleave
(round after round), so a busy machine slows them alike. The two editors are
started a second time with the largest program of their kind, until the
window with the program is drawn: the 260-gate diagram with every input wired
(bench/largestdiagram.h) and the ladder program of 800 displayed rows, every
one used, with a comment on every operand (bench/largestladder.h), written
into the scratch folder by bench-bin/startup_fixtures, built beside the
programs. The bare window ends as the programs do: with _Exit once its first
paint is done, no teardown. Prints the medians
and each program's ratio to the bare window (bench-bin/bare_window, built
beside the programs). A time's ratio is the median of the ratios of each
round: a machine's speed moves in spells (here, thirty slow rounds and then
ten a fifth faster), which move every program of a round alike, but move the
medians of all rounds apart whenever the middle run of one program falls
in a slow spell and that of another in a fast one. Each program gets a HOME
and XDG folders of its own, and one run before the measured ones, so its
first-run work (registering the desktop entries and file types) is not
counted.

The idle figure: every program is started without VLM_QUIT_WHEN_SHOWN (the
editors with their program file), left until its start-up is over, and its
processor time over the next S seconds (10 by default) is given in percent
of one core. An idle program takes none.

--against DIR runs the programs of a second build (for example one of main)
in the same rounds, so a change is measured against what it changes on the
same machine at the same load. The default platform is Qt's offscreen one
(no display needed), given a screen of the bare window's size: the editors
open maximised, and on Qt's default offscreen screen (800 x 800) they would
paint a third more window than the yardstick. --platform xcb measures on the
desktop of $DISPLAY.
"""

import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAMS = [
    ("bare window", "bench-bin/bare_window", None),
    ("VLM Client", "bin/VLMClient", None),
    ("VLMFBD", "bin/VLMFBD", None),
    ("VLMLAD", "bin/VLMLAD", None),
    ("VLMV3_UpDate", "bin/VLMV3_UpDate", None),
    ("VLMFBD + file", "bin/VLMFBD", "vfb"),
    ("VLMLAD + file", "bin/VLMLAD", "vor"),
]
# The bare window's size (bench/startup/barewindow.cpp), which the offscreen
# screen takes so that a maximised window paints as many pixels as it does.
BARE_WINDOW_SIZE = (800, 600)
SCREEN_DPI = 96
# The editors' program files: the largest program of each kind, written by
# bench-bin/startup_fixtures (bench/startup/startupfixtures.cpp).
FIXTURE_WRITER = "bench-bin/startup_fixtures"
FIXTURE_KINDS = ("vfb", "vor")
FIXTURE_TEXT = {"vfb": "the 260-gate diagram, every input wired",
                "vor": "the 800-row ladder program, every row used, comments on its operands"}
START_LIMIT_S = 30
# The start-up is taken as over once the process has used no processor time
# for this long (or after START_LIMIT_S, for a program that never rests).
SETTLED_S = 0.5
POLL_S = 0.05


def environment(home, platform, quit_when_shown):
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_RUNTIME_DIR": home,
        "QT_QPA_PLATFORM": platform,
    })
    env.pop("VLM_QUIT_WHEN_SHOWN", None)
    if quit_when_shown:
        env["VLM_QUIT_WHEN_SHOWN"] = "1"
    return env


def run_once(argv, platform, home):
    """Seconds to the first paint's end, processor seconds and peak memory in MB of one run."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=environment(home, platform, True),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + START_LIMIT_S
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.perf_counter() > deadline:
            proc.kill()
            os.wait4(proc.pid, 0)
            raise RuntimeError(f"{argv[0]} did not show its window within {START_LIMIT_S} s")
        time.sleep(0.001)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{argv[0]} ended with {os.waitstatus_to_exitcode(status)}")
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def cpu_seconds(pid):
    """User and system time of a running process, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_percent(entries, platform, seconds):
    """Percent of one core each program uses while it sits idle; all run at once."""
    procs = {}
    for key, argv, home in entries:
        procs[key] = subprocess.Popen(argv, env=environment(home, platform, False),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # Wait until every start-up is over: no processor time for a while.
        last = {k: (-1.0, time.perf_counter()) for k in procs}
        limit = time.perf_counter() + START_LIMIT_S
        while time.perf_counter() < limit:
            settled = True
            for k, p in procs.items():
                used = cpu_seconds(p.pid)
                if used != last[k][0]:
                    last[k] = (used, time.perf_counter())
                if time.perf_counter() - last[k][1] < SETTLED_S:
                    settled = False
            if settled:
                break
            time.sleep(POLL_S)
        before = {k: cpu_seconds(p.pid) for k, p in procs.items()}
        time.sleep(seconds)
        return {k: 100.0 * (cpu_seconds(p.pid) - before[k]) / seconds for k, p in procs.items()}
    finally:
        for p in procs.values():
            p.kill()
            p.wait()


def offscreen_screen(scratch):
    """The offscreen platform with one screen of the bare window's size."""
    width, height = BARE_WINDOW_SIZE
    config = os.path.join(scratch, "screen.json")
    with open(config, "w") as f:
        json.dump({"screens": [{"name": "screen", "x": 0, "y": 0, "width": width, "height": height,
                                "logicalDpi": SCREEN_DPI, "logicalBaseDpi": SCREEN_DPI, "dpr": 1}]}, f)
    return f"offscreen:configfile={config}"


def write_fixtures(build, scratch):
    """The largest program of each kind, written into scratch: {kind: (path, bytes)}."""
    writer = os.path.join(build, FIXTURE_WRITER)
    if not os.access(writer, os.X_OK):
        sys.exit(f"{writer} is missing: build it first")
    subprocess.run([writer, scratch], check=True)
    files = {}
    for kind in FIXTURE_KINDS:
        path = os.path.join(scratch, f"largest.{kind}")
        files[kind] = (path, os.path.getsize(path))
    return files


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(top, "build"))
    ap.add_argument("--against", help="a second build whose programs run in the same rounds")
    ap.add_argument("--runs", type=int, default=31)
    ap.add_argument("--idle-seconds", type=float, default=10.0)
    ap.add_argument("--platform", default="offscreen")
    args = ap.parse_args()

    builds = [("", args.build)]
    if args.against:
        builds.append((" (against)", args.against))
    with tempfile.TemporaryDirectory(prefix="vlm-startup-") as scratch:
        platform = offscreen_screen(scratch) if args.platform == "offscreen" else args.platform
        files = write_fixtures(args.build, scratch)
        entries = []  # (name, argv, home)
        for suffix, build in builds:
            for name, rel, kind in PROGRAMS:
                path = os.path.join(build, rel)
                if not os.access(path, os.X_OK):
                    sys.exit(f"{path} is missing: build it first")
                home = os.path.join(scratch, str(len(entries)))
                os.makedirs(home, mode=0o700)
                argv = [path] + ([files[kind][0]] if kind else [])
                entries.append((name + suffix, argv, home))
        times = {name: [] for name, _, _ in entries}
        peaks = {name: [] for name, _, _ in entries}
        cpus = {name: [] for name, _, _ in entries}
        for name, argv, home in entries:
            run_once(argv, platform, home)  # first run; warms the disk cache
        for _ in range(args.runs):
            for name, argv, home in entries:
                t, c, m = run_once(argv, platform, home)
                times[name].append(t)
                cpus[name].append(c)
                peaks[name].append(m)
        # Idle: the bare window and every program once, the editors with their file.
        idle_entries = [(n, a, h) for n, a, h in entries
                        if not any(n == p + s for s, _ in builds for p in ("VLMFBD", "VLMLAD"))]
        idle = idle_percent(idle_entries, platform, args.idle_seconds)

    def med(table, name):
        return statistics.median(table[name])

    def round_ratio(table, name, bare):
        return statistics.median(a / b for a, b in zip(table[name], table[bare]))

    screen = " x ".join(map(str, BARE_WINDOW_SIZE)) + " screen, " if args.platform == "offscreen" else ""
    print(f"start-up to the first paint, median of {args.runs} interleaved runs; x bare: median of the rounds' own"
          f" ratios ({args.platform} platform,"
          f" {screen}load average {' '.join(f'{x:.1f}' for x in os.getloadavg())})")
    for kind, (_, size) in files.items():
        print(f"'+ file': started with {FIXTURE_TEXT[kind]} (.{kind}, {size} bytes), until it is drawn")
    print("(processor time counts the process's own work only: steadier than the wall time on a busy machine)")
    print(f"{'program':<26} {'time ms':>8} {'x bare':>7} {'cpu ms':>7} {'x bare':>7} {'peak MB':>8} {'x bare':>7}"
          f" {'idle %':>7}")
    for suffix, _ in builds:
        bare = "bare window" + suffix
        for name, _, _ in entries:
            if not name.endswith(suffix) or (not suffix and "(against)" in name):
                continue
            t, c, m = med(times, name), med(cpus, name), med(peaks, name)
            idle_text = f"{idle[name]:7.2f}" if name in idle else f"{'':>7}"
            print(f"{name:<26} {t * 1000:8.0f} {round_ratio(times, name, bare):7.2f} {c * 1000:7.0f}"
                  f" {round_ratio(cpus, name, bare):7.2f}"
                  f" {m:8.1f} {m / med(peaks, bare):7.2f} {idle_text}")
    print(f"idle %: processor time over {args.idle_seconds:g} s once started, in percent of one core")


if __name__ == "__main__":
    main()
