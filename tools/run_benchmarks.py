#!/usr/bin/env python3
# tools/run_benchmarks.py - runs every benchmark binary of a build directory and prints one table.
# Usage: tools/run_benchmarks.py <build-dir> [extra benchmark options...]
# Binaries whose path holds "/desktop/" need an X display: they run under tools/with_xvfb.sh.
# peer_bench prints a table of its own (ratios to Lua and CPython) and is run by itself.
import json
import os
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
options = sys.argv[2:]
here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(build, "bench")


def binaries():
    found = []
    for folder, _, files in os.walk(root):
        if "CMakeFiles" in folder:
            continue
        for name in files:
            path = os.path.join(folder, name)
            if os.access(path, os.X_OK) and name.endswith("_bench") and name != "peer_bench":
                found.append(path)
    return sorted(found)


def run(binary):
    command = [binary, "--benchmark_format=json"] + options
    if "/desktop/" in binary:
        command = [os.path.join(here, "with_xvfb.sh")] + command
    done = subprocess.run(command, capture_output=True, text=True)
    try:
        return json.loads(done.stdout)["benchmarks"], done.returncode
    except (ValueError, KeyError):
        return [], done.returncode or 1


TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def per_iteration(b):
    if "cpu_time" not in b:
        return ""
    ns = b["cpu_time"] * TO_NS.get(b.get("time_unit", "ns"), 1.0)
    for scale, unit in ((1e9, "s"), (1e6, "ms"), (1e3, "us")):
        if ns >= scale:
            return "%.4g %s" % (ns / scale, unit)
    return "%.4g ns" % ns


STANDARD_KEYS = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                 "real_time", "cpu_time", "time_unit", "items_per_second", "bytes_per_second", "label",
                 "family_index", "per_family_instance_index", "aggregate_name", "aggregate_unit",
                 "error_occurred", "error_message", "big_o", "cpu_coefficient", "real_coefficient", "rms"}


def scaled(value, unit):
    for scale, prefix in ((1e9, "G"), (1e6, "M"), (1e3, "k")):
        if abs(value) >= scale:
            return "%.3g %s%s" % (value / scale, prefix, unit)
    return "%.3g %s" % (value, unit)


# Items or bytes per second, then the benchmark's own counters.
def rate(b):
    parts = [scaled(b[key], unit) for key, unit in (("items_per_second", "items/s"), ("bytes_per_second", "B/s"))
             if key in b]
    parts += ["%s %s" % (key, scaled(value, "").strip()) for key, value in sorted(b.items())
              if key not in STANDARD_KEYS and isinstance(value, (int, float))]
    return ", ".join(parts)


failed = []
rows = [("binary", "benchmark", "CPU per iteration", "rate", "label")]
for binary in binaries():
    results, code = run(binary)
    if code != 0:
        failed.append(os.path.relpath(binary, root))
    for b in results:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") not in ("median", "BigO", "RMS"):
            continue
        if b.get("aggregate_name") == "BigO":
            rows.append((os.path.basename(binary), b["name"], "%.3g %s" % (b.get("cpu_coefficient", 0), b.get("big_o", "")), "", ""))
            continue
        if b.get("aggregate_name") == "RMS":
            rows.append((os.path.basename(binary), b["name"], "%.0f %%" % (100 * b.get("rms", 0)), "", "fit error"))
            continue
        rows.append((os.path.basename(binary), b["name"], per_iteration(b), rate(b), b.get("label", b.get("error_message", ""))))

widths = [max(len(r[i]) for r in rows) for i in range(5)]
for r in rows:
    print("  ".join(r[i].ljust(widths[i]) for i in range(5)).rstrip())
if failed:
    print("failed: " + ", ".join(failed), file=sys.stderr)
    sys.exit(1)
