# shellcheck shell=bash
# Sourced by benchmark scripts: a scratch folder ($WORK) and one background process ($PID, set by the
# script once it starts it), both gone when the script exits, however it exits.
WORK="$(mktemp -d)"
PID=""
# shellcheck disable=SC2317 # run by the EXIT trap below
cleanup() {
  if [[ -n "$PID" ]] && kill -0 "$PID" 2> /dev/null; then
    kill -TERM "$PID" 2> /dev/null
    wait "$PID" 2> /dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
