#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Varnholt
# needs. Safe to run again: it installs only what is missing. Run as root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev libcurl4-openssl-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth fonts-dejavu-core openbox x11-utils
  poppler-utils fonts-liberation2
  desktop-file-utils appstream shared-mime-info dpkg-dev nodejs
  chromium
  python3-aiosmtpd rsync xdg-utils
  clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installerer: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Dette må kjøres som root (eller med sudo) for å installere pakker." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# EPANET itself (the epanet-js build of the 2.2 toolkit), which the export
# test solves its files with. Kept outside the source tree, without a lock
# file. Debian's npm is only needed where nodejs did not bring its own.
EPANET_JS_DIR=${VARNHOLT_EPANET_DIR:-/opt/varnholt-epanet}
if [ ! -f "$EPANET_JS_DIR/node_modules/epanet-js/package.json" ]; then
  if ! command -v npm >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm >/dev/null
  fi
  mkdir -p "$EPANET_JS_DIR"
  (cd "$EPANET_JS_DIR" && npm install --no-save --no-package-lock --no-audit --no-fund epanet-js@0.9.0 >/dev/null)
fi
