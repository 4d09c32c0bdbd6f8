#!/usr/bin/env bash
# Configures and builds into build/ (programs in build/bin): everything, or
# only the targets given (./run.sh builds vlm_programs, the programs and what
# they load).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
build=${VLM_BUILD_DIR:-$top/build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/vlm-ccache}
# Paths relative to the checkout, so clones in other folders share the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# ccache leaves compiles on a precompiled header to the compiler: cached,
# they came back stale after a header inside the precompiled one changed.
# VLM_DEBUG_INFO (full, lines or none) sets the debug information when given;
# see cmake/VlmBuildSpeed.cmake for the other build-speed settings.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VLM_BUILD_TYPE:-RelWithDebInfo} \
      ${VLM_DEBUG_INFO:+-DVLM_DEBUG_INFO=$VLM_DEBUG_INFO} >/dev/null
# VLM_JOBS limits the parallel jobs (default: every core).
cmake --build "$build" -j "${VLM_JOBS:-$(nproc)}" ${1:+--target "$@"}
