#!/usr/bin/env bash
# Installs the Debian packages the build needs; quiet and quick when all are present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang
  libcurl4-openssl-dev libssl-dev libpugixml-dev nlohmann-json3-dev libpcre2-dev
  libfmt-dev libsqlite3-dev liblua5.4-dev libzstd-dev libcpp-httplib-dev libcli11-dev
  libfreetype-dev fonts-droid-fallback fonts-dejavu-core
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  nginx
  libgtest-dev libgmock-dev libbenchmark-dev
  curl aria2
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
