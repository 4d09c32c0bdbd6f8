#!/usr/bin/env bash
# Installs what is missing, builds the programs and what they load (not the
# tests nor the benchmarks: ./test.sh builds those), and starts the launcher
# "VLM Client".
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
bash "$top/scripts/build.sh" vlm_programs
exec "${VLM_BUILD_DIR:-$top/build}/bin/VLMClient" "$@"
