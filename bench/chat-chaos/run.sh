#!/usr/bin/env bash
# Twenty restarts of the stand-in while the demo listener in the desktop window chats with a second
# listener in Chromium: per restart, the time until both realtime sockets are back (one each) and
# the time until a message from each side shows exactly once on both. Needs dist/, build/service
# and build/shell (built for the default loopback origin); takes the desktop lock for the window.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
build="${VELKO_BUILD:-$root/build}"
cd "$root"
origin="http://127.0.0.1:${VELKO_PORT:-8787}"
for tool in xvfb-run dbus-run-session WebKitWebDriver xdotool chromium node flock; do
  command -v "$tool" >/dev/null || { echo "chat chaos: $tool is not installed"; exit 1; }
done
for built in "$build/shell/velko-music" "$build/service/velko-service" "$root/dist/index.html"; do
  [ -e "$built" ] || { echo "chat chaos: $built is not built (./velko test desktop builds it)"; exit 1; }
done
export VELKO_CHROMIUM="${VELKO_CHROMIUM:-$(command -v chromium)}"
flock /tmp/velko-desktop.lock \
  xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
  node bench/chat-chaos/measure.mjs --shell "$build/shell/velko-music" --webdriver "$(command -v WebKitWebDriver)" \
    --service "$build/service/velko-service" --dist "$root/dist" --api-origin "$origin" \
    --xdotool "$(command -v xdotool)" --restarts "${VELKO_CHAOS_RESTARTS:-20}"
