#!/usr/bin/env bash
# The whole client on a bad network, in Chromium and then in the desktop window: the main journeys
# through the fault proxy (150 ± 50 ms, 1 % of connections reset, 1 % stalled), three restarts of the
# stand-in and four pulled cables, NET_CHAOS_MINUTES (10) each. Needs dist/ and build/service; builds
# a shell of its own for the proxy's origin (port 8840) and takes the desktop lock for the window.
# NET_CHAOS_SETTINGS picks "chromium", "window" or both (the default); NET_CHAOS_SEED replays a run.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
build="${VELKO_BUILD:-$root/build}"
cd "$root"
proxy_port="${NET_CHAOS_PORT:-8840}"
minutes="${NET_CHAOS_MINUTES:-10}"
settings="${NET_CHAOS_SETTINGS:-chromium window}"
seed_args=()
[ -n "${NET_CHAOS_SEED:-}" ] && seed_args=(--seed "$NET_CHAOS_SEED")
for built in "$build/service/velko-service" "$root/dist/index.html"; do
  [ -e "$built" ] || { echo "net chaos: $built is not built (./velko test builds it)"; exit 1; }
done
export VELKO_CHROMIUM="${VELKO_CHROMIUM:-$(command -v chromium)}"
common=(--service "$build/service/velko-service" --dist "$root/dist" --minutes "$minutes" --proxy-port "$proxy_port"
  --service-port "$((proxy_port + 2))")
status=0
for setting in $settings; do
  case "$setting" in
    chromium)
      node bench/net-chaos/measure.mjs --setting chromium "${common[@]}" "${seed_args[@]}" || status=1
      ;;
    window)
      for tool in xvfb-run dbus-run-session WebKitWebDriver flock; do
        command -v "$tool" >/dev/null || { echo "net chaos: $tool is not installed"; exit 1; }
      done
      shell=$(bench/shared/build_shell.sh "$build/bench-net-chaos" "$proxy_port" "$root/dist" music.velko.netchaos) || exit 1
      flock /tmp/velko-desktop.lock \
        xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
        node bench/net-chaos/measure.mjs --setting window "${common[@]}" "${seed_args[@]}" \
          --shell "$shell" --webdriver "$(command -v WebKitWebDriver)" || status=1
      ;;
    *) echo "net chaos: unknown setting $setting (chromium, window)"; exit 1 ;;
  esac
done
exit "$status"
