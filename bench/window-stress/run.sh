#!/usr/bin/env bash
# The long form of the window's stress test: a listener's typing, Enter, reloads and pauses with
# bridge calls open and the stand-in restarting, for VELKO_STRESS_MINUTES (default 30). Prints
# how many rounds and seconds the shell stayed up, and a backtrace should it have died. Needs
# dist/, build/service and build/shell (built for the default loopback origin); takes the desktop
# lock for the window.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
build="${VELKO_BUILD:-$root/build}"
cd "$root"
origin="http://127.0.0.1:${VELKO_PORT:-8787}"
for tool in xvfb-run WebKitWebDriver xdotool gdb node flock; do
  command -v "$tool" >/dev/null || { echo "window stress: $tool is not installed"; exit 1; }
done
for built in "$build/shell/velko-music" "$build/service/velko-service" "$root/dist/index.html"; do
  [ -e "$built" ] || { echo "window stress: $built is not built (./velko test desktop builds it)"; exit 1; }
done
flock /tmp/velko-desktop.lock \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  node shell/tests/desktop/stress_test.mjs --shell "$build/shell/velko-music" --webdriver "$(command -v WebKitWebDriver)" \
    --service "$build/service/velko-service" --dist "$root/dist" --api-origin "$origin" \
    --xdotool "$(command -v xdotool)" --minutes "${VELKO_STRESS_MINUTES:-30}" --restart-every 40 |
  grep -E '^(ok|FAIL|info|shell ended|#[0-9]|[0-9]+ passed)'
