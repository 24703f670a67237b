#!/usr/bin/env bash
# Runs a smoke test on a virtual X server of its own: run_on_display.sh MODE PROGRAM [ARGS...]
# MODE "bare" leaves the server without a window manager; "openbox" starts one
# first, and the test waits until it manages the screen (TESS_SMOKE_WM).
set -euo pipefail
mode=$1
shift
export QT_QPA_PLATFORM=xcb
# On a real display Qt's D-Bus thread may still hold its buffers at exit. Qt is
# built without frame pointers, so only the slow unwinder reaches the library
# frames the leak suppressions name.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi
case "$mode" in
  bare) exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@" ;;
  openbox)
    export TESS_SMOKE_WM=openbox
    # The window manager goes with the server when the test ends.
    exec xvfb-run -a -s "-screen 0 1280x1024x24" \
      sh -c 'openbox --sm-disable >/dev/null 2>&1 & exec "$@"' smoke "$@" ;;
  *) echo "unknown mode: $mode" >&2; exit 2 ;;
esac
