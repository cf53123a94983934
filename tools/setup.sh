#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet and quick when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libxml2-dev libxml2-utils libxmlsec1-dev xmlsec1 libssl-dev openssl zlib1g-dev libpcre2-dev
  libcurl4-openssl-dev libzip-dev libqrencode-dev libqpdf-dev nlohmann-json3-dev libcpp-httplib-dev
  poppler-utils qpdf zbar-tools python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # The server package would start a system service; the tests start their own server.
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
