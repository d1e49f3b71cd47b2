#!/usr/bin/env bash
# tests/tools/with_xvfb_test.sh - with_xvfb.sh ends its X server and its command when it is stopped by a
# signal, and passes on the command's exit status and standard input when it is not.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/with_xvfb.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $1" >&2
  exit 1
}

[ "$(echo through | "$script" sh -c 'read -r line; echo "$line"; exit 3')" = through ] ||
  fail "the command does not read the script's input"
echo | "$script" sh -c 'exit 3'
[ $? -eq 3 ] || fail "the command's exit status is not passed on"

for signal in TERM INT HUP; do
  # Put in the background, the script would ignore ^C from the start, as it would not from a terminal.
  (trap - INT; exec "$script" sh -c 'echo "$$" >"$1.tmp"; mv "$1.tmp" "$1"; exec sleep 300' sh "$work/command") &
  wrapper=$!
  for _ in $(seq 600); do
    [ -e "$work/command" ] && break
    sleep 0.1
  done
  [ -e "$work/command" ] || fail "$signal: the command did not start"
  command=$(cat "$work/command")
  rm -f "$work/command"
  server=$(pgrep -P "$wrapper" -x Xvfb)
  [ -n "$server" ] || fail "$signal: no X server under the script"
  kill -"$signal" "$wrapper"
  wait "$wrapper"
  # Both were the script's children (the command through exec); a zombie or a live one still answers.
  outlived=
  kill -0 "$server" 2>/dev/null && outlived+=" the X server"
  kill -0 "$command" 2>/dev/null && outlived+=" the command"
  if [ -n "$outlived" ]; then
    kill "$server" "$command" 2>/dev/null
    fail "$signal: outlived the script:$outlived"
  fi
done
echo "with_xvfb.sh: all cases passed"
