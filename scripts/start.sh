#!/usr/bin/env bash
# Sets up, builds and starts Varnholt. Arguments are passed to the program
# (e.g. a database file, or --debug).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh
exec ./build/varnholt "$@"
