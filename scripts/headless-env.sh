# Sourced by the test and benchmark scripts: runs the program's windows and its web engine
# without a display. The tests carry the same variables in their CTest properties; the benchmark
# programs are run directly and need them from here.
export QT_QPA_PLATFORM=offscreen
# The engine's sandbox cannot run as root; the flags keep the engine off the GPU and the network.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking --disable-component-update"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
