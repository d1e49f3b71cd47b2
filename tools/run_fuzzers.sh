#!/usr/bin/env bash
# tools/run_fuzzers.sh - runs every fuzz target of a build directory for a given time, several at once.
# Usage: tools/run_fuzzers.sh <build-dir> <seconds> <parallel runs> [target name...]
# Each target starts from a copy of its seed corpus (build-dir/fuzz-corpus/<name>, kept between
# runs) and writes what it finds to build-dir/fuzz-findings/. Exits non-zero when any target
# reports a crash, a leak, a sanitizer error or an input that runs over 10 seconds.
set -uo pipefail

build=${1:?build directory}
seconds=${2:-60}
parallel=${3:-6}
shift 3 || shift $#
list="$build/fuzz/fuzz_targets.txt"
[ -f "$list" ] || { echo "no $list: configure with -DZYLO_FUZZ=ON" >&2; exit 2; }
mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"

run_one() {
  local build=$1 seconds=$2 name=$3 binary=$4 seeds=$5 dict=$6 options=$7
  local corpus="$build/fuzz-corpus/$name" log="$build/fuzz-logs/$name.log"
  mkdir -p "$corpus"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=8192 -print_final_stats=1
              -artifact_prefix="$build/fuzz-findings/$name-")
  [ "$dict" != - ] && args+=(-dict="$dict")
  # shellcheck disable=SC2206
  [ "$options" != - ] && args+=($options)
  [ -d "$seeds" ] || seeds=""
  if "$binary" "${args[@]}" "$corpus" $seeds >"$log" 2>&1; then
    echo "$name: $(grep -a -o 'cov: [0-9]*' "$log" | tail -1), $(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}') runs"
  else
    echo "$name: FINDING, see $log and $build/fuzz-findings/$name-*"
    grep -a -v -E "^#[0-9]+|^INFO:" "$log" | tail -40
    return 1
  fi
}
export -f run_one

awk -F'\t' -v names="$*" 'BEGIN { n = split(names, wanted, " "); for (i = 1; i <= n; i++) keep[wanted[i]] = 1 }
  n == 0 || ($1 in keep) { for (i = 1; i <= 5; i++) if ($i == "") $i = "-"; print }' OFS='\t' "$list" |
  while IFS=$'\t' read -r name binary seeds dict options; do
    printf '%s\0%s\0%s\0%s\0%s\0' "$name" "$binary" "$seeds" "$dict" "$options"
  done |
  xargs -0 -n 5 -P "$parallel" bash -c 'run_one "$0" "$1" "$2" "$3" "$4" "$5" "$6"' "$build" "$seconds"
