#!/usr/bin/env python3
# tools/step_split.py - machine instructions per step of the standard experiment, split into script and physics.
# Usage: tools/step_split.py <build-dir>   (configured with -DZYLO_BENCH=ON; needs valgrind)
# Runs BM_StandardExperimentFixedSteps's two windows under callgrind, counting only inside measuredSteps: the
# first steps of a fresh start (one-stick creatures), and steps after a long seeded run (evolved bodies); then
# the long run with its window as a whole, counting inside every step. Reads the inclusive costs of the
# machine's runs (the experiment's handlers) and of the physics engine's step.
import os
import re
import subprocess
import sys
import tempfile

MEASURED = "(anonymous namespace)::measuredSteps(Simulator&, int)"
STEP = "Simulator::step()"
# Each window: its name, the benchmark's argument, the steps counted, the function counted inside and
# callgrind's pattern for it.
WINDOWS = (("fresh start", "0", 2000, MEASURED, "*measuredSteps*"),
           ("after 400000 steps", "400000", 20000, MEASURED, "*measuredSteps*"),
           ("the whole run of 420000 steps", "400000", 420000, STEP, STEP))
PARTS = (("script", "VMachine::runFrom(VMachine::Position const*)"), ("physics", "KinetrelEngine::step()"))

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
binary = os.path.join(build, "bench", "sim", "sim_bench")


def cost(text, function):
    for line in text.splitlines():
        match = re.match(r"\s*([\d,]+)\s.*?:(.*?) \[", line)
        if match and match.group(2).strip() == function:
            return int(match.group(1).replace(",", ""))
    return 0


with tempfile.TemporaryDirectory() as folder:
    runs = []
    for number, (name, argument, steps, counted, toggle) in enumerate(WINDOWS):
        out = os.path.join(folder, "%d.out" % number)
        runs.append((name, steps, counted, out, subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=" + toggle,
             binary, "--benchmark_filter=BM_StandardExperimentFixedSteps/%s/" % argument],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)))
    for name, steps, counted, out, run in runs:
        if run.wait() != 0:
            sys.exit("the %s window did not run" % name)
        text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out], check=True,
                              capture_output=True, text=True).stdout
        total = cost(text, counted)
        if not total:
            sys.exit("no cost of %s found" % counted)
        print("%s: instructions per step: %d" % (name, total / steps))
        rest = total
        for part, function in PARTS:
            part_cost = cost(text, function)
            rest -= part_cost
            print("  %-8s %10d  %5.1f %%" % (part, part_cost / steps, 100.0 * part_cost / total))
        print("  %-8s %10d  %5.1f %%" % ("other", rest / steps, 100.0 * rest / total))
