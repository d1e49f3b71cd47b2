#!/usr/bin/env python3
# tools/vm_loop_cost.py - machine instructions per loop turn, or per handler invocation, of the vmachine_bench cases.
# Usage: tools/vm_loop_cost.py <build-dir> [case ...]   (configured with -DZYLO_BENCH=ON; needs valgrind)
# Runs each case under callgrind, counting only inside the function that a case measures (VMachine::execute,
# or the benchmark's invokeHandler), and divides its cost by its calls and, for a loop, by the loop's turns.
import os
import re
import subprocess
import sys
import tempfile

LOOPS = 10000  # vmachine_bench.cpp's LOOPS
CASES = ["TightLoop", "NativeCall", "InlineArgumentCall", "QuickNativeCall", "ScriptCall", "MemberRead",
         "RunTimeMemberRead", "RegisterMemberRead", "GetterMemberRead", "EmptyHandler", "ShortHandler"]
HANDLER_CASES = ("EmptyHandler", "ShortHandler")  # counted per invocation, not per loop turn

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
cases = sys.argv[2:] or CASES
binary = os.path.join(build, "bench", "script", "script_bench")
with tempfile.TemporaryDirectory() as folder:
    runs = {}
    for case in cases:
        out = os.path.join(folder, case + ".out")
        function = "(anonymous namespace)::invokeHandler" if case in HANDLER_CASES else "VMachine::execute"
        runs[case] = (out, function, subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=%s*" % function,
             binary, "--benchmark_filter=^%s$" % case, "--benchmark_min_time=0.05"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    for case in cases:
        out, function, run = runs[case]
        if run.wait() != 0:
            print("%-20s failed" % case)
            continue
        data = open(out).read()
        # The function's id, then the calls of it and their inclusive costs.
        ids = re.findall(r"^c?fn=\((\d+)\) %s\(" % re.escape(function), data, re.M)
        calls = cost = 0
        if ids:
            for match in re.finditer(r"^cfn=\(%s\)(?: .*)?\ncalls=(\d+)[^\n]*\n\S+ (\d+)" % ids[0], data, re.M):
                calls += int(match.group(1))
                cost += int(match.group(2))
        turns = 1 if case in HANDLER_CASES else LOOPS
        print("%-20s %8.1f" % (case, cost / calls / turns if calls else float("nan")))
