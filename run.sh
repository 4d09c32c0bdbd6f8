#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher "VLM Client".
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
bash "$top/scripts/build.sh"
exec "${VLM_BUILD_DIR:-$top/build}/bin/VLMClient" "$@"
