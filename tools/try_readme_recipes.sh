#!/usr/bin/env bash
# tools/try_readme_recipes.sh - runs every command of the README's "Running an experiment" section, with few steps.
# Usage: tools/try_readme_recipes.sh <build-dir>
# zylos runs with a home and a copy of its resources of its own, so what make run saved in the build tree stays.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
work=$(mktemp -d)
zylos_pid=
cleanup() {
  [ -n "$zylos_pid" ] && kill "$zylos_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/res"
for entry in "$build/zylos/data"/*; do
  [ "$(basename "$entry")" = scripts_output ] || cp -r "$entry" "$work/res/"
done
dirs=("-d$work/home" "-D$work/res")

fail() {
  echo "FAILED: $1" >&2
  [ -n "${2:-}" ] && sed 's/^/  | /' "$2" >&2
  exit 1
}
expect() {  # expect FILE TEXT WHAT: the file holds the text
  grep -qF -- "$2" "$1" || fail "$3: no '$2'" "$1"
}
expect_last() {  # expect_last FILE TEXT WHAT: the file's last line is the text
  [ "$(tail -n 1 "$1")" = "$2" ] || fail "$3: the last line is not '$2'" "$1"
}

# make run, as the Makefile would start it.
make_run() {  # make_run OUT make-variables...
  local out=$1
  shift
  local command
  command=$(make -s -n --no-print-directory run BUILD="$build" "$@" | sed -n '/\/zylos\/zylos /,$p')
  [ -n "$command" ] || fail "make -n run shows no zylos command"
  eval "timeout 300 $command ${dirs[*]}" >"$out" 2>&1 || fail "make run $*" "$out"
}
saved=scripts_output/standard_run.expt
make_run "$work/run1.txt" RUN_STEPS=20000 REPORT_EVERY=10000
for step in 0 10000 20000; do expect "$work/run1.txt" "Script.Message: step $step " "make run"; done
! grep -q '^\[' "$work/run1.txt" || fail "make run logs warnings" "$work/run1.txt"
expect_last "$work/run1.txt" "Script.Message: run saved to $saved" "make run"
make_run "$work/run2.txt" RUN_STEPS=10000 REPORT_EVERY=5000
expect "$work/run2.txt" "Script.Message: step 5000 " "make run RUN_STEPS REPORT_EVERY"
expect_last "$work/run2.txt" "Script.Message: run saved to $saved; the previous $saved is now ${saved}_old" \
  "make run over an earlier run"

# The shell, fed line by line through a pipe that stays open, as a user types.
mkfifo "$work/in"
timeout 300 "$build/zylos/zylos" "${dirs[@]}" <"$work/in" >"$work/shell.txt" 2>&1 &
zylos_pid=$!
exec 3>"$work/in"
type_lines() { printf '%s\n' "$@" >&3; }
# Ctrl-C at the prompt ends the shell, so it must find the run going. The marker file tells that
# the line before run has been done; two seconds of zylos's own CPU time after it, the run has
# started whatever the machine's load (its output is block-buffered: no progress line to wait for).
type_lines 'Simulator.init();' 'ExpProperties.run_steps = 0;' 'File.createDirect("running", "marker").close();' 'run'
for _ in $(seq 3000); do [ -f "$work/home/scripts_output/running" ] && break; sleep 0.1; done
shell_pid=$(pgrep -P "$zylos_pid")  # zylos itself, under timeout
cpu_ticks() { awk '{print $14 + $15}' "/proc/$shell_pid/stat"; }
start=$(cpu_ticks)
for _ in $(seq 3000); do [ $(($(cpu_ticks) - start)) -ge $((2 * $(getconf CLK_TCK))) ] && break; sleep 0.1; done
# Ctrl-C stops the run, the shell goes on. Sent to zylos, not to timeout: timeout passes a signal
# to its child and again to its whole group, and a second Ctrl-C before the first is seen ends zylos.
kill -INT "$shell_pid"
type_lines 'CLI.println("stopped at " + Simulator.stepNumber);' \
  'go 50000' 'CLI.println("went to " + Simulator.stepNumber);' \
  'var n = ClassBrowser.search("ExpProperties."); for (var i = 0; i < n; i++) CLI.println(ClassBrowser.getLabel(i));' \
  'ExpProperties.fitness = "return this.distance;";' 'World.simtype = 1;' \
  'CLI.println("settings " + GenePools[0].fitness + " " + World.simtype);' \
  "Simulator.load(\"$saved\");" 'ExpProperties.run_steps = 3000;' 'Simulator.autosaveperiod = 1;' \
  'Simulator.overwrite = 1;' 'run' \
  'Simulator.import("genotypes/examples.gen");' 'CLI.quit();'
exec 3>&-
wait "$zylos_pid" || fail "the shell ended with an error" "$work/shell.txt"
zylos_pid=
out=$work/shell.txt
stopped=$(sed -n 's/.*stopped at \([0-9]*\)$/\1/p' "$out")
went=$(sed -n 's/.*went to \([0-9]*\)$/\1/p' "$out")
[ -n "$stopped" ] && [ "$stopped" -gt 0 ] || fail "run did not run until Ctrl-C" "$out"
[ -n "$went" ] && [ "$went" -eq $((stopped + 50000)) ] || fail "go 50000 did not run 50000 steps" "$out"
expect "$out" "int ExpProperties.capacity	- Gene pool capacity" "the settings listing"
expect "$out" "settings return this.distance; 1" "setting ExpProperties and World"
# With Simulator.overwrite = 1 no _old copy is kept, and the last line names none.
grep -qxF "Script.Message: run saved over $saved, which held the experiment this run continued from" "$out" ||
  fail "the continued run does not name the file it saved over" "$out"
[ -f "$work/home/scripts_output/standard_run_001.expt" ] || fail "no automatic backup" "$out"
expect "$out" "5 genotype(s) loaded" "the example creatures"
echo "every recipe of the README ran"
