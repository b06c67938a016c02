#!/bin/bash
# The soak: an accelerated day of use in Chromium and in the desktop window side by side, for
# VELKO_SOAK_MINUTES (default 30) after a warm-up of VELKO_SOAK_WARMUP_MINUTES (default 20), against
# the stand-in on VELKO_SOAK_PORT (8735).
# Prints memory after the warm-up and at the end, growth per hour and the trends. Needs dist/ and
# the service build; the window is left out (and says so) when its tools are missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist="${VELKO_DIST_DIR:-$root/dist}"
port="${VELKO_SOAK_PORT:-8735}"
minutes="${VELKO_SOAK_MINUTES:-30}"
export VELKO_SERVICE_BIN="${VELKO_SERVICE_BIN:-${VELKO_BUILD:-$root/build}/service/velko-service}"

echo "== soak: ${minutes} min of use after a warm-up of ${VELKO_SOAK_WARMUP_MINUTES:-20} min =="
if [ ! -f "$dist/index.html" ]; then
    echo "no built interface at $dist: run npm run build first"
    exit 0
fi
targets=chromium,desktop
shell=""
for tool in xvfb-run WebKitWebDriver flock; do
    command -v "$tool" > /dev/null || { echo "no $tool: the desktop window is left out"; targets=chromium; }
done
if [ "$targets" != chromium ]; then
    shell=$("$root/bench/shared/build_shell.sh" "$root/build/bench-soak" "$port" "$dist" music.velko.soak) ||
        { echo "the desktop window is left out"; targets=chromium; shell=""; }
fi
cd "$root" || exit
if [ "$targets" = chromium ]; then
    node bench/soak/measure.mjs --minutes "$minutes" --port "$port" --targets chromium "$@"
else
    # One window benchmark or suite at a time on the machine.
    flock /tmp/velko-desktop.lock xvfb-run -a -s "-screen 0 1280x800x24" \
        node bench/soak/measure.mjs --minutes "$minutes" --port "$port" --targets "$targets" --shell "$shell" "$@"
fi
exit 0
