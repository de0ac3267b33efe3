#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so that ccache hits survive a clone in another folder.
export CCACHE_BASEDIR="$PWD"

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "$(nproc)"

if [ -x "$BUILD_DIR/bin/Cwl" ]; then
  exec "$BUILD_DIR/bin/Cwl" "$@"
fi
echo "The build in $BUILD_DIR made no program (bin/Cwl): see the messages above." >&2
exit 1
