#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tessaline.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tessaline needs a display: no DISPLAY or WAYLAND_DISPLAY is set."
  echo "Run it from a desktop session, or under a virtual one: xvfb-run -a $root/build/bin/Tessaline"
  exit 1
fi
exec "$root/build/bin/Tessaline"
