#!/usr/bin/env bash
# JavaScript loaded for the landing page and the size of the whole interface build.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
[ -f "$root/dist/index.html" ] || { echo "dist/ is missing: build the interface first"; exit 0; }
cd "$root" && node bench/bundle/measure.mjs
