#!/usr/bin/env bash
# The player's joins at the audio output: gap or overlap at each join of the gapless demo album in
# Chromium and in the desktop window, against the media element alone; a 6 s crossfade's length;
# the page's memory. The window is a shell built for the benchmark's own port (8850).
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
build="${VELKO_BUILD:-$root/build}"
port="${VELKO_GAPLESS_PORT:-8850}"
cd "$root"
for tool in pulseaudio parec pactl gst-launch-1.0 xvfb-run dbus-run-session WebKitWebDriver xdotool; do
  command -v "$tool" >/dev/null || { echo "INVALID: $tool is not installed"; exit 1; }
done
shell=$(bash bench/shared/build_shell.sh "$build/bench-gapless" "$port" "$root/dist" "music.velko.gaplessbench") || {
  echo "INVALID: the benchmark's shell did not build"; exit 1; }
exec xvfb-run -a -s "-screen 0 1400x900x24" dbus-run-session -- node bench/gapless/measure.mjs \
  --service "$build/service/velko-service" --dist "$root/dist" --media "$build/service/demo-media/demo/gapless" \
  --shell "$shell" --webdriver "$(command -v WebKitWebDriver)" --port "$port" "$@"
