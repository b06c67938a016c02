#!/usr/bin/env bash
# Scrolling and drawing of a 10,000-item playlist against a 100-item one, in headless Chromium,
# served by the stand-in with its benchmark playlists. Needs dist/ and build/service.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"
node bench/playlist/measure.mjs "$@"
