#!/usr/bin/env python3
"""Runs the benchmarks of a build folder and prints one table.

Start-up: build/tarvik and a bare Qt Widgets program are started in turn,
BENCH_RUNS times each, with TARVIK_EXIT_WHEN_SHOWN set; each writes the
monotonic clock when its window is first exposed. The time from just before
the exec to that moment is taken, and the median of each is shown.
"""
import json
import os
import statistics
import subprocess
import sys
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
runs = int(os.environ.get("BENCH_RUNS", "21"))
env = dict(os.environ, TARVIK_EXIT_WHEN_SHOWN="1", LC_ALL="C.UTF-8")
rows = []


def startup_ms(program):
    start = time.monotonic_ns()
    out = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60).stdout
    for line in out.splitlines():
        if line.startswith("shown "):
            return (int(line.split()[1]) - start) / 1e6
    raise RuntimeError(f"{program} never reported its window shown")


def max_rss_kb(program):
    out = subprocess.run(["/usr/bin/time", "-f", "maxrss %M", program], env=env,
                         capture_output=True, text=True, timeout=60).stderr
    return int([l for l in out.splitlines() if l.startswith("maxrss ")][-1].split()[1])


tarvik = os.path.join(build, "tarvik")
bare = os.path.join(build, "bench", "tarvik_bare_window")
for program in (tarvik, bare):  # warm the file cache and the font cache
    startup_ms(program)
times = {tarvik: [], bare: []}
for _ in range(runs):
    for program in (tarvik, bare):
        times[program].append(startup_ms(program))
t_med = statistics.median(times[tarvik])
b_med = statistics.median(times[bare])
rows.append(("start-up to command window shown (median of %d)" % runs, "%.1f ms" % t_med, ""))
rows.append(("  bare Qt Widgets window, same run", "%.1f ms" % b_med, ""))
rows.append(("  ratio", "%.2f x" % (t_med / b_med), "<= 1.30 x"))

goals = {
    "FullCalculation": "microseconds",
    "ChecklistText": "microseconds",
    "SidePortionCheck": "microseconds",
    "ChecklistPage": "microseconds",
    "PreviewPaintZoom200": "well under 16 ms",
    "PreviewPaintZoom200WholePanel": "well under 16 ms",
}
labels = {
    "FullCalculation": "full calculation, in-memory sheet",
    "ChecklistText": "62-line text checklist",
    "SidePortionCheck": "side-portion check, 8 rows of expressions",
    "ChecklistPage": "DrawChecklist into a recorded page",
    "PreviewPaintZoom200": "one preview paint at zoom 200, 1920x1080 exposed",
    "PreviewPaintZoom200WholePanel": "  the same, whole 1607x2265 panel exposed",
    "PrinterCheck": "printer check (one CUPS query; once per show, zoom or page)",
}
out = subprocess.run([os.path.join(build, "bench", "tarvik_bench"), "--benchmark_format=json",
                      "--benchmark_min_time=0.5"],
                     env=dict(os.environ, LC_ALL="C.UTF-8"), capture_output=True, text=True,
                     check=True).stdout
for b in json.loads(out)["benchmarks"]:
    name = b["name"]
    unit = b["time_unit"]
    rows.append((labels.get(name, name), "%.1f %s" % (b["real_time"], "µs" if unit == "us" else unit),
                 goals.get(name, "")))

checker = os.path.join(build, "tarvik-check")
if os.path.exists(checker):
    out = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "bench_check.py"),
                          build], capture_output=True, text=True, check=True).stdout.strip()
    rows.append(("tarvik-check over 10,000 project files", out, ">= 5000 files/s"))

rows.append(("max RSS of build/tarvik at its window's first exposure", "%.1f MB" % (max_rss_kb(tarvik) / 1024), ""))
rows.append(("  bare Qt Widgets window (max RSS)", "%.1f MB" % (max_rss_kb(bare) / 1024), ""))
probe = subprocess.run([os.path.join(build, "bench", "tarvik_memprobe")], env=dict(os.environ, LC_ALL="C.UTF-8"),
                       capture_output=True, text=True, timeout=60, check=True).stdout
mem = dict(line.split() for line in probe.splitlines() if line.endswith(tuple("0123456789")))
rows.append(("peak memory after start-up, both windows (VmHWM)", "%.1f MB" % (int(mem["startup_kb"]) / 1024), "small"))
preview_kb = int(mem["preview_kb"])
rows.append(("peak memory after a preview (VmHWM)",
             "%.1f MB" % (preview_kb / 1024) if preview_kb >= 0 else "no preview", "small"))

w0 = max(len(r[0]) for r in rows)
w1 = max(len(r[1]) for r in rows)
print("| %-*s | %*s | %s" % (w0, "measure", w1, "result", "goal"))
print("|-%s-|-%s-|------" % ("-" * w0, "-" * w1))
for r in rows:
    print("| %-*s | %*s | %s" % (w0, r[0], w1, r[1], r[2]))
