#!/usr/bin/env bash
# Installs the Debian packages that Coinwell needs to build, test and run.
# Quick when everything is already there; run as root on Debian 12. xvfb: the smoke test runs the
# program on an X display of its own.
set -euo pipefail

PACKAGES=(qt6-base-dev libqt6opengl6-dev qt6-charts-dev libsqlcipher-dev libssl-dev
          ninja-build cmake g++ libgl-dev fontconfig fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev ccache xvfb)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
