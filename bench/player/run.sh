#!/usr/bin/env bash
# The player's two figures in a real browser: warmed versus cold start of playback, and React
# commits of the frame outside the player views during 60 seconds of playback.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"
npx vite build -c bench/player/vite.config.ts >/dev/null
node bench/player/measure.mjs "$@"
