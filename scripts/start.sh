#!/usr/bin/env bash
# Builds Quilmar if needed and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Quilmar needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty): start it from a desktop session, or wrap this command in xvfb-run." >&2
    exit 1
fi

"$root/scripts/setup.sh"

# The web engine's sandbox refuses to run as root; only then is it switched off, for this run.
if [ "$(id -u)" -eq 0 ]; then
    echo "Running as root: the web engine's sandbox is off for this run." >&2
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "${QUILMAR_BUILD_DIR:-$root/build}/quilmar"
