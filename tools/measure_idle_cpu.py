#!/usr/bin/env python3
# tools/measure_idle_cpu.py - how much of a core zylo_gui_host uses while its screen does not change.
#
# Starts the host (under tools/with_xvfb.sh unless DISPLAY is set), lets the
# start-up and its splash pass, then reads the host's CPU time from /proc over
# the measuring period. Exits 1 when the share of one core reaches the limit.
# Command lines given with --arg go to the program, e.g. the VR welcome screen:
#   tools/measure_idle_cpu.py --host build/desktop/windows/Vivarion --arg 'GLDisplay.mode = 1;' --limit 100
#   tools/measure_idle_cpu.py [--host build/desktop/app/zylo_gui_host] [--seconds 10] [--limit 5] [--arg TEXT]...
# A longer --settle leaves time to drive the program first (xdotool), e.g. past the VR welcome.
import argparse
import contextlib
import os
import signal
import subprocess
import sys
import time


def cpu_seconds(pid):
    """User plus system time of the process and its waited-for children, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        # The command name may hold spaces; the fields after it are fixed.
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = sum(int(fields[i]) for i in (11, 12))  # utime, stime
    return ticks / os.sysconf("SC_CLK_TCK")


def find_host(root_pid, name):
    """The pid of the host under root_pid (with_xvfb.sh starts it as a child)."""
    deadline = time.time() + 10
    while time.time() < deadline:
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            comm = stat[stat.index("(") + 1:stat.rindex(")")]
            ppid = int(stat.rsplit(")", 1)[1].split()[1])
            if comm == name[:15] and (int(entry) == root_pid or ppid == root_pid):
                return int(entry)
        time.sleep(0.1)
    return None


def main():
    tools = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default=os.path.join(tools, "..", "build", "desktop", "app", "zylo_gui_host"))
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=5, help="seconds before measuring (the splash lasts 3 s)")
    parser.add_argument("--limit", type=float, default=5, help="percent of one core")
    parser.add_argument("--arg", action="append", default=[], help="a command line for the program (repeatable)")
    args = parser.parse_args()
    if not os.access(args.host, os.X_OK):
        print(f"measure_idle_cpu: no host program at {args.host}", file=sys.stderr)
        return 2

    command = [args.host] + args.arg
    if not os.environ.get("DISPLAY"):
        command = [os.path.join(tools, "with_xvfb.sh")] + command
    runner = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    host = None
    try:
        host = find_host(runner.pid, os.path.basename(args.host))
        if host is None:
            print("measure_idle_cpu: the host did not start", file=sys.stderr)
            return 2
        time.sleep(args.settle)
        before, start = cpu_seconds(host), time.time()
        time.sleep(args.seconds)
        used, elapsed = cpu_seconds(host) - before, time.time() - start
    finally:
        # The host itself: with_xvfb.sh then stops its X server and returns.
        if host is not None:
            with contextlib.suppress(ProcessLookupError):
                os.kill(host, signal.SIGTERM)
        try:
            runner.wait(timeout=10)
        except subprocess.TimeoutExpired:
            runner.kill()
            runner.wait()
    share = 100 * used / elapsed
    print(f"idle {os.path.basename(args.host)}: {share:.2f} % of a core over {elapsed:.1f} s (limit {args.limit} %)")
    return 0 if share < args.limit else 1


if __name__ == "__main__":
    sys.exit(main())
