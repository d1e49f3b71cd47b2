#!/usr/bin/env python3
# tools/step_split.py - machine instructions per step of the standard experiment, split into script and physics.
# Usage: tools/step_split.py <build-dir>   (configured with -DZYLO_BENCH=ON; needs valgrind)
# Runs BM_StandardExperimentFixedSteps under callgrind, counting only inside Simulator::step, and reads
# the inclusive costs of the machine's runs (the experiment's handlers) and of the physics engine's step.
import os
import re
import subprocess
import sys
import tempfile

STEPS = 2000  # BM_StandardExperimentFixedSteps's steps
PARTS = (("script", "VMachine::runFrom(VMachine::Position const*)"), ("physics", "KinetrelEngine::step()"))

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
binary = os.path.join(build, "bench", "sim", "sim_bench")
with tempfile.TemporaryDirectory() as folder:
    out = os.path.join(folder, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=Simulator::step()",
                    binary, "--benchmark_filter=BM_StandardExperimentFixedSteps"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out], check=True,
                          capture_output=True, text=True).stdout


def cost(function):
    for line in text.splitlines():
        match = re.match(r"\s*([\d,]+)\s.*?:(.*?) \[", line)
        if match and match.group(2).strip() == function:
            return int(match.group(1).replace(",", ""))
    return 0


total = cost("Simulator::step()")
if not total:
    sys.exit("no cost of Simulator::step() found")
print("instructions per step: %d" % (total / STEPS))
rest = total
for name, function in PARTS:
    part = cost(function)
    rest -= part
    print("  %-8s %10d  %5.1f %%" % (name, part / STEPS, 100.0 * part / total))
print("  %-8s %10d  %5.1f %%" % ("other", rest / STEPS, 100.0 * rest / total))
