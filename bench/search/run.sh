#!/usr/bin/env bash
# Search-as-you-type in a real browser: from the last keystroke in the discover search field to the
# suggestions drawn, over 20 queries against the stand-in service.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
service="${VELKO_SERVICE_BIN:-$root/build/service/velko-service}"
[ -f "$root/dist/index.html" ] || { echo "dist/ is missing: build the interface first"; exit 0; }
[ -x "$service" ] || { echo "$service is missing: build the service first"; exit 0; }
cd "$root" && VELKO_SERVICE_BIN="$service" node bench/search/measure.mjs "$@"
