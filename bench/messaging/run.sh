#!/usr/bin/env bash
# Messaging: delivery between two listeners' Chromium pages (Enter in one, the row drawn in the other),
# then the stand-in under load (500 listeners on the realtime channel, 250 direct chats, 200 messages/s
# for 60 s). Needs dist/ and build/service.
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"
status=0
echo "-- delivery between two pages"
node bench/messaging/delivery.mjs || status=1
echo "-- the stand-in under load"
node bench/messaging/load.mjs || status=1
exit "$status"
