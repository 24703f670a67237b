#!/usr/bin/env bash
# Runs a smoke test on a virtual X server of its own: run_on_display.sh MODE PROGRAM [ARGS...]
# MODE "bare" leaves the server without a window manager; "openbox" starts one
# first, and the test waits until it manages the screen (TESS_SMOKE_WM).
set -euo pipefail
mode=$1
shift
export QT_QPA_PLATFORM=xcb
case "$mode" in
  bare) exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@" ;;
  openbox)
    export TESS_SMOKE_WM=openbox
    # The window manager goes with the server when the test ends.
    exec xvfb-run -a -s "-screen 0 1280x1024x24" \
      sh -c 'openbox --sm-disable >/dev/null 2>&1 & exec "$@"' smoke "$@" ;;
  *) echo "unknown mode: $mode" >&2; exit 2 ;;
esac
