#!/usr/bin/env bash
# tools/with_xvfb.sh command... - runs a command under a virtual X server of its own, with Mesa's
# software GL. The server picks a free display itself (-displayfd), so any number of these can start
# at once.
set -uo pipefail
fifo=$(mktemp -u "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")
mkfifo "$fifo" || exit 2
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
command=
# The server ends with the script however the script ends. A signal (a test timeout, ^C) also ends the
# command, which runs in the background so that the script is free to take the signal at once.
stop_server() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
}
trap stop_server EXIT
on_signal() {
  [ -n "$command" ] && kill -TERM "$command" 2>/dev/null && wait "$command" 2>/dev/null
  exit "$1"
}
trap 'on_signal 129' HUP
trap 'on_signal 130' INT
trap 'on_signal 143' TERM
read -r -t 30 display <"$fifo"
rm -f "$fifo"
if [ -z "${display:-}" ]; then
  echo "with_xvfb.sh: the virtual X server did not start" >&2
  exit 2
fi
# LP_NUM_THREADS=0: llvmpipe draws in the calling thread. Its worker threads are still running when a
# sanitized test exits, and LeakSanitizer's thread stop crashes on them now and then; tests run many at
# once, so the workers bought no speed either.
# MESA_SHADER_CACHE_DISABLE: tests must not read or fill a shader cache in the user's home.
# intercept_tls_get_addr=0: the sanitizer guesses where the thread-local block of a library loaded at run
# time lies from a header this glibc no longer writes; in a GL test it may take garbage for the bounds, and
# LeakSanitizer's scan of them crashes ("Tracer caught signal 11"). Without the guess such blocks are not
# scanned; the static thread-local storage, stacks and globals still are, so GL tests keep their leak check.
# What the driver holds only through such blocks is then reported as leaked: lsan_gl_driver.supp skips it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0" \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_gl_driver.supp" \
  DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
# In the background the command would ignore ^C and read /dev/null; it gets both back as in the foreground.
exec 4<&0
(trap - INT QUIT; exec "$@") <&4 4<&- &
command=$!
wait "$command"
exit $?
