#!/usr/bin/env bash
# Benchmark of the stand-in service on loopback:
#   - start + migrate + seed time of `velko-service --memory --seed demo` (until it listens)
#   - GET /api/session for a signed-in user, 64 keep-alive connections (wrk), requests/s and p99.
# Prints its figures and exits 0; bounded duration (BENCH_SECONDS, default 10).
set -u
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BIN="${VELKO_SERVICE_BIN:-$ROOT/build/service/velko-service}"
SECONDS_TO_RUN="${BENCH_SECONDS:-10}"
CONNECTIONS=64

if [[ ! -x "$BIN" ]]; then
  echo "service benchmark: $BIN is not built (cmake --build build/service); skipped"
  exit 0
fi
if ! command -v wrk > /dev/null; then
  echo "service benchmark: wrk is not installed (apt-get install wrk); skipped"
  exit 0
fi

# shellcheck source=../scratch_process.sh
source "$ROOT/bench/scratch_process.sh"

PASSWORD="${VELKO_DEMO_PASSWORD:-velko-demo-2026}"
start_ns=$(date +%s%N)
VELKO_DEMO_PASSWORD="$PASSWORD" "$BIN" --memory --seed demo --bind 127.0.0.1 --port 0 > "$WORK/out" 2> "$WORK/err" &
PID=$!
for _ in $(seq 1 200); do
  grep -q '^listening on ' "$WORK/out" && break
  sleep 0.01
done
ready_ns=$(date +%s%N)
if ! grep -q '^listening on ' "$WORK/out"; then
  echo "service benchmark: the service did not start"; cat "$WORK/err"; exit 0
fi
ORIGIN="$(sed -n 's/^listening on //p' "$WORK/out" | head -1)"
startup_ms=$(( (ready_ns - start_ns) / 1000000 ))
internal="$(sed -n 's/^startup: .* in \(.*\) ms$/\1/p' "$WORK/err" | head -1)"

curl -s -o /dev/null -c "$WORK/jar" -H 'x-requested-via: radezuvevad' -H 'content-type: application/json' \
  --data "{\"email\":\"demo@velko.local\",\"password\":\"$PASSWORD\"}" "$ORIGIN/api/login/email/web"
COOKIE="$(awk '$6 == "velko_session" {print $7}' "$WORK/jar")"
if [[ -z "$COOKIE" ]]; then
  echo "service benchmark: demo log-in failed"; exit 0
fi
status="$(curl -s -o /dev/null -w '%{http_code}' -H "Cookie: velko_session=$COOKIE" "$ORIGIN/api/session")"

wrk -t2 -c"$CONNECTIONS" -d"${SECONDS_TO_RUN}s" --latency -H "Cookie: velko_session=$COOKIE" \
  "$ORIGIN/api/session" > "$WORK/wrk" 2>&1
rps="$(awk '/^Requests\/sec:/ {print $2}' "$WORK/wrk")"
p99="$(awk '$1 == "99%" {print $2}' "$WORK/wrk")"
non2xx="$(awk '/Non-2xx/ {print $NF}' "$WORK/wrk")"

printf '%-52s %s\n' "service: start+migrate+seed demo (wall, to listening)" "${startup_ms} ms"
printf '%-52s %s\n' "service: start+migrate+seed demo (measured inside)" "${internal:-?} ms"
printf '%-52s %s\n' "service: GET /api/session signed in (check status)" "$status"
printf '%-52s %s\n' "service: GET /api/session, $CONNECTIONS conns, ${SECONDS_TO_RUN}s: req/s" "${rps:-?}"
printf '%-52s %s\n' "service: GET /api/session p99 latency" "${p99:-?}"
printf '%-52s %s\n' "service: non-2xx replies during the run" "${non2xx:-0}"
exit 0
