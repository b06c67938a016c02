#!/usr/bin/env bash
# Lighthouse (mobile preset, Debian's chromium headless) against the stand-in serving the built web root
# with demo data, on / and /login, BENCH_RUNS times (default 3). Prints the scores, the timings, the
# load average of each run and whether the budget holds; the full reports stay in build/bench-web/.
set -u
ROOT="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
BUILD_DIR="${VELKO_BUILD:-$ROOT/build}"
BIN="${VELKO_SERVICE_BIN:-$BUILD_DIR/service/velko-service}"
PORT="${VELKO_WEB_BENCH_PORT:-8809}"
export CHROME_PATH="${CHROME_PATH:-/usr/bin/chromium}"

if [[ ! -f "$ROOT/dist/index.html" ]]; then
  echo "web benchmark: dist/ is missing (build the interface first); skipped"; exit 0
fi
if [[ ! -x "$BIN" ]]; then
  echo "web benchmark: $BIN is not built; skipped"; exit 0
fi
if [[ ! -x "$CHROME_PATH" ]]; then
  echo "web benchmark: no chromium at $CHROME_PATH; skipped"; exit 0
fi

# shellcheck source=../scratch_process.sh
source "$ROOT/bench/scratch_process.sh"

VELKO_DEMO_PASSWORD="${VELKO_DEMO_PASSWORD:-velko-demo-2026}" "$BIN" --memory --seed demo --bind 127.0.0.1 \
  --port "$PORT" --web-root "$ROOT/dist" > "$WORK/out" 2> "$WORK/err" &
PID=$!
for _ in $(seq 1 300); do
  grep -q '^listening on ' "$WORK/out" && break
  kill -0 "$PID" 2> /dev/null || break
  sleep 0.1
done
if ! grep -q '^listening on ' "$WORK/out"; then
  echo "web benchmark: the stand-in did not start on port $PORT"; cat "$WORK/err"; exit 0
fi

cd "$ROOT" && node bench/web/lighthouse.mjs "http://127.0.0.1:$PORT" "$BUILD_DIR/bench-web" || echo "web benchmark: Lighthouse failed"
