#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# Extra arguments go to ctest (for example: ./test.sh -L platform).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
bash "$top/scripts/build.sh"
cd "${VLM_BUILD_DIR:-$top/build}"
ctest --output-on-failure -j "${VLM_JOBS:-$(nproc)}" "$@"
