#!/usr/bin/env bash
# tools/with_xvfb.sh - runs a command under a virtual X server of its own, with Mesa's software GL.
# The server picks a free display itself (-displayfd), so any number of these can start at once.
set -uo pipefail
fifo=$(mktemp -u "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")
mkfifo "$fifo" || exit 2
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
read -r -t 30 display <"$fifo"
rm -f "$fifo"
if [ -z "${display:-}" ]; then
  echo "with_xvfb.sh: the virtual X server did not start" >&2
  kill "$server" 2>/dev/null
  exit 2
fi
# LP_NUM_THREADS=0: llvmpipe draws in the calling thread. Its worker threads are still running when a
# sanitized test exits, and LeakSanitizer's thread stop crashes on them now and then; tests run many at
# once, so the workers bought no speed either.
# MESA_SHADER_CACHE_DISABLE: tests must not read or fill a shader cache in the user's home.
# detect_leaks=0: LeakSanitizer's thread stop crashes at random ("Tracer caught signal 11") on the
# threads and thread-local storage of the GL driver in a sanitized GL test; AddressSanitizer and
# UndefinedBehaviorSanitizer still check these tests, and every test without GL keeps its leak check.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
