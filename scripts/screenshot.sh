#!/usr/bin/env bash
# Takes a screenshot of the running program under Xvfb, with a window
# manager so that captions and frames show as on a desktop.
#   scripts/screenshot.sh OUT.png [SECONDS] [-- program arguments]
# APPDATA is taken from the environment (a fresh temporary one when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1"); shift
wait_s=${1:-4}; [ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
for p in openbox imagemagick xvfb xauth; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null
done
export APPDATA=${APPDATA:-$(mktemp -d)}
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  openbox >/dev/null 2>&1 &
  sleep 1
  ./build/varnholt "$@" &
  pid=$!
  sleep '"$wait_s"'
  import -window root "'"$out"'"
  kill -TERM $pid; wait $pid || true
' _ "$@"
echo "$out"
