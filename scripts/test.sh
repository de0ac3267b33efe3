#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests (GUI tests offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so that ccache hits survive a clone in another folder; with
# debug information ccache would also hash the build folder's path unless told not to.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# Tests write their data files to a memory file system where there is one (ctest sets it too).
if [ -d /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 600
