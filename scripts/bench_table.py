#!/usr/bin/env python3
"""Runs the benchmarks that carry the game's speed goals and prints their figures as a table.

    scripts/bench_table.py BUILD_DIR [--readme README.md] [--cpu N] [--web SITE [--web-only]]

Each benchmark runs pinned to one processor (taskset, processor N, 0 unless given) several
times, and the table gives the figures of the best run: the fastest by the case's first figure.
The machine is shared (a virtual one, among others), and what it shares only ever adds time, so
the best run is the one that says most about the game; the spread of the runs is printed too. The window benchmark needs a display: when
there is none, a virtual one (Xvfb) is started on another processor, so that the X server's
share of the work is not counted in the game's frame. With --readme the table replaces the one
between the "bench:begin" and "bench:end" marks of that file; rows of that table this run did not
measure stay as they were.

With --web SITE (what scripts/web --out SITE builds) the browser's rows are measured too, by one
run of tests/web/browser_test.py in headless chromium: the first load, the time to the title on a
fast and on a slow link, frames a second with 500 ants at device scale 1, 2 and 3, and the table
of kills of the whole browser. --web-only measures those rows alone.
"""
import argparse
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

RUNS = 5


def pinned(cmd, cpu):
    return (["taskset", "-c", str(cpu)] if shutil.which("taskset") else []) + cmd


def run(cmd, cpu, env=None):
    out = subprocess.run(pinned(cmd, cpu), capture_output=True, text=True, env=env, check=True)
    return out.stdout


class VirtualDisplay:
    """An Xvfb server pinned to its own processor, for as long as the with-block runs."""

    def __init__(self, cpu):
        self.cpu = cpu
        self.server = None
        self.name = None

    def __enter__(self):
        read, write = os.pipe()
        self.log = tempfile.TemporaryFile()
        self.server = subprocess.Popen(
            pinned(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x1024x24",
                    "-nolisten", "tcp"], self.cpu),
            pass_fds=(write,), stdout=self.log, stderr=self.log)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.server.kill()
            self.log.seek(0)
            raise SystemExit("bench_table: Xvfb did not start:\n" + self.log.read().decode())
        self.name = ":" + number
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()
        self.log.close()


def number(pattern, text):
    m = re.search(pattern, text)
    if not m:
        raise SystemExit(f"bench_table: no figure for {pattern!r} in:\n{text}")
    return float(m.group(1))


def best_of(texts, patterns, larger_is_better=False):
    """The figures of the best of several runs' outputs, judged by the first pattern's figure."""
    figures = [[number(p, t) for p in patterns] for t in texts]
    firsts = [f[0] for f in figures]
    best = max(figures) if larger_is_better else min(figures)
    print(f"  {patterns[0]!r}: runs {', '.join(f'{v:g}' for v in firsts)}; "
          f"median {statistics.median(firsts):g}", file=sys.stderr)
    return best


def runs_of(build, cpu, args, env=None):
    return [run([os.path.join(build, args[0])] + args[1:], cpu, env) for _ in range(RUNS)]


def machine(cpu):
    model = platform.processor() or "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else float("nan")
    pinned_to = f", pinned to processor {cpu}" if cpu is not None else ""
    return f"{model}, {os.cpu_count()} processors{pinned_to}, load {load:.1f}"


def rows(build, cpu):
    out = []
    for ants, seconds in ((500, 600), (2000, 120), (10000, 120), (20000, 120)):
        realtime, median, p99, steady_med, steady_p99, hatch, peak = best_of(
            runs_of(build, cpu, ["bench_colony", str(seconds), str(ants)]),
            [r"game / wall\s+([\d.]+)", r"frame median\s+([\d.]+)", r"frame p99\s+([\d.]+)",
             r"steady median\s+([\d.]+)", r"steady p99\s+([\d.]+)", r"hatching max\s+([\d.]+)",
             r"peak memory\s+([\d.]+)"], larger_is_better=True)
        case = f"colony, {ants} ants ({seconds} s of game time)"
        out.append((case, f"{realtime:.0f}x real time; frame median {median:.3f} ms, p99 "
                    f"{p99:.3f} ms; steady median {steady_med:.3f} ms, p99 {steady_p99:.3f} ms; "
                    f"slowest hatching frame {hatch:.2f} ms; peak {peak:.0f} MB"))
    resume, launch = best_of(runs_of(build, cpu, ["bench_nest_load", "15"]),
                             [r"Continue to the nest's first frame\s+median\s+([\d.]+)",
                              r"launch of the program to the title\s+median\s+([\d.]+)"])
    out.append(("nest load: Continue with a full save to the first frame (SQLite)",
                f"median {resume:.1f} ms"))
    out.append(("launch of the game process to the title (headless)", f"median {launch:.1f} ms"))
    save = best_of(runs_of(build, cpu, ["bench_save", "--benchmark_filter=BM_SaveFullNest"]),
                   [r"BM_SaveFullNest/repeats:\d+_median\s+([\d.]+) ms"])[0]
    out.append(("save of a full nest: every cell marked or dug, 500 ants (memory store)",
                f"median {save:.3f} ms"))
    text = run([os.path.join(build, "bench_path_finder"), "--benchmark_filter=none"], cpu)
    for name in ("surface", "maze", "unreachable"):
        # set, queries, cells, tight floor, plain floor, shipped, reference, ship/tight, ...
        m = re.search(rf"^{name}\s+\d+\s+[\d.]+\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+[\d.]+"
                      rf"\s+([\d.]+)x", text, re.M)
        if m:
            tight, plain, shipped, ratio = (float(g) for g in m.groups())
            out.append((f"path search, {name} queries",
                        f"{shipped:.3f} us a search; tight breadth-first floor {tight:.3f} us "
                        f"(plainly written {plain:.3f} us); {ratio:.2f}x the tight floor",
                        "one run: the median over its queries, each timed 16 times"))
    window = os.path.join(build, "bench_window_nest")
    if os.path.exists(window) and (os.environ.get("DISPLAY") or shutil.which("Xvfb")):
        if os.environ.get("DISPLAY"):
            out += window_rows(window, cpu, os.environ["DISPLAY"], "the desktop's display")
        else:
            xcpu = (cpu + 1) % (os.cpu_count() or 1)
            with VirtualDisplay(xcpu) as display:
                out += window_rows(window, cpu, display.name, f"Xvfb on processor {xcpu}")
    return out


def window_rows(window, cpu, display, server):
    out = []
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", DISPLAY=display)
    for ants in (500, 2000):
        texts = [run([window, str(ants)], cpu, env) for _ in range(RUNS)]
        med, p99 = best_of(texts, [r"as it opens\s.*?\n\s+frame median\s+([\d.]+)",
                                   r"as it opens\s.*?\n.*?p99\s+([\d.]+)"])
        out.append((f"window, nest as it opens, {ants} ants (software renderer)",
                    f"frame median {med:.2f} ms, p99 {p99:.2f} ms ({server})"))
    # Each screen's first visit: the benchmark itself starts a fresh process for every visit.
    first = os.path.join(os.path.dirname(window), "bench_first_visit")
    if os.path.exists(first):
        text = run([first, "7"], cpu, env)
        for m in re.finditer(r"^first visit: (.+?)\s+median\s+([-\d.]+) ms\s+lowest\s+([-\d.]+)"
                             r" ms\s+highest\s+([-\d.]+) ms", text, re.M):
            name, med, low, high = m.group(1), *(float(g) for g in m.groups()[1:])
            out.append((f"window, first visit after launch: {name} (software renderer)",
                        f"tap to drawn frame {med:.1f} ms over an empty frame ({low:.1f}-"
                        f"{high:.1f}; {server})", "median of 7 fresh processes"))
    launch = os.path.join(os.path.dirname(window), "bench_launch_window")
    if os.path.exists(launch):
        text = run([launch, "7"], cpu, env)
        game = number(r"first frame\s+median\s+([\d.]+)", text)
        floor = number(r"floor: .*?median\s+([\d.]+)", text)
        out.append(("window, launch of the game to the title's first frame (the renderer SDL picks)",
                    f"median {game:.0f} ms; a minimal SDL2 program (window, renderer, one line "
                    f"of the same face) {floor:.0f} ms; {game / floor:.2f}x ({server})",
                    "medians of 7 processes each, taking turns"))
    return out


KILLS = 12


def web_rows(site):
    """The browser's rows, from one run of the browser test (not pinned: chromium runs many
    processes; the machine's load is in the table)."""
    test = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web",
                        "browser_test.py")
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
    out = subprocess.run([python, test, site, "--slow", "--bench", "500", "--kills",
                          str(KILLS)], capture_output=True, text=True)
    text = out.stdout
    if out.returncode != 0:
        raise SystemExit(f"bench_table: the browser test failed:\n{text}\n{out.stderr[-3000:]}")
    version = subprocess.run(["chromium", "--version"], capture_output=True, text=True).stdout
    how = f"headless {version.strip() or 'chromium'}, one run"
    loaded = number(r"([\d]+) bytes over the network on the first load", text)
    requests = number(r"on the first load, (\d+) requests", text)
    visit = re.search(r"offline copy: (\d+) requests, (\d+) bytes of files \((\d+) sent whole\)",
                      text)
    fast = number(r"the title after ([\d.]+) s from the page load", text)
    slow = number(r"the title after ([\d.]+) s over a 1.6 Mbit/s link", text)
    rows = [("browser, first load to the title",
             f"{loaded:,.0f} bytes in {requests:.0f} requests; with the offline copy made after "
             f"it, {visit.group(1)} requests, {visit.group(3)} sent whole and the rest answered "
             f"304 ({int(visit.group(2)):,} bytes of files)", how),
             ("browser, time from the page load to the title",
              f"{slow:.1f} s on a 1.6 Mbit/s link with 75 ms latency; {fast:.2f} s on a fast "
              "one (this machine)", how)]
    rates = []
    for scale in (1, 2, 3):
        m = re.search(rf"device scale {scale} \((\d+) x (\d+) pixels\).*?median ([\d.]+) ms.*?"
                      rf"frames every ([\d.]+) ms \(([\d.]+) a second\)", text)
        if m:
            rates.append(f"scale {scale} ({m.group(1)} x {m.group(2)} pixels) {m.group(5)} a "
                         f"second, {m.group(3)} ms of the game's work")
    rows.append(("browser, nest with 500 ants on a 390 x 844 phone (chromium draws WebGL in "
                 "software)", "; ".join(rates), how))
    kills = re.search(r"kills kills (\d+), whole new (\d+), whole old (\d+), mixed (\d+), lost "
                      r"(\d+); at most ([\d.]+) s of play lost", text)
    rows.append(("browser, the whole browser killed in play, in a save and in a reload",
                 f"{kills.group(1)} kills: {kills.group(2)} whole new, {kills.group(3)} whole old, "
                 f"{kills.group(4)} mixed, {kills.group(5)} lost; at most {kills.group(6)} s of "
                 "play lost", how))
    return rows


def merge(old_table, entries_table):
    """The new table's rows, and after them the old table's rows it does not measure."""
    def rows(text):
        return [line for line in text.splitlines() if line.startswith("| ") and
                not line.startswith("| Case |")]
    case = lambda line: line.split(" | ")[0]
    new = rows(entries_table)
    measured = {case(line) for line in new}
    kept = [line for line in rows(old_table) if case(line) not in measured]
    order = [case(line) for line in rows(old_table)]
    # Rows keep the old table's order; new cases go after the ones of their kind.
    merged = sorted(new + kept, key=lambda line: (order.index(case(line)) if case(line) in order
                                                  else len(order) + new.index(line)))
    return "\n".join(entries_table.splitlines()[:2] + merged)


def table(entries, cpu):
    lines = ["| Case | Figure | Machine |", "|---|---|---|"]
    for case, figure, *how in entries:
        runs = how[0] if how else f"best of {RUNS} runs"
        where = machine(None if case.startswith("browser") else cpu)
        lines.append(f"| {case} | {figure} | {where}, {runs} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--readme")
    parser.add_argument("--cpu", type=int, default=0)
    parser.add_argument("--web", help="also the browser's rows, from this built site")
    parser.add_argument("--web-only", action="store_true", help="only the browser's rows")
    args = parser.parse_args()
    entries = [] if args.web_only else rows(args.build, args.cpu)
    if args.web:
        entries += web_rows(args.web)
    text = table(entries, args.cpu)
    print(text)
    if args.readme:
        with open(args.readme) as f:
            readme = f.read()
        begin, end = "<!-- bench:begin -->", "<!-- bench:end -->"
        if begin not in readme or end not in readme:
            sys.exit(f"bench_table: {args.readme} has no {begin} ... {end} block")
        head, rest = readme.split(begin, 1)
        old, tail = rest.split(end, 1)
        with open(args.readme, "w") as f:
            f.write(head + begin + "\n" + merge(old, text) + "\n" + end + tail)


if __name__ == "__main__":
    main()
