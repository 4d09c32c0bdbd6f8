#!/usr/bin/env bash
# Fuzzes every reader of outside input (see fuzz/fuzztarget.h):
#   1. installs clang and libFuzzer (scripts/install-deps.sh --fuzz),
#   2. builds the targets into build-fuzz/ with clang under AddressSanitizer
#      and UndefinedBehaviorSanitizer,
#   3. replays each target's kept inputs (tests/fixtures/fuzz/<target>/) and
#      seeds under the sanitizers,
#   4. fuzzes each target for its share of a fixed total time.
# Fails on any crash, sanitizer report, leak or input that runs longer than
# VLM_FUZZ_TIMEOUT seconds (10 by default); the input that did it lands in
# build-fuzz/fuzz-artifacts/.
#
# Usage: scripts/fuzz.sh [TARGET...]          (default: every target)
#   VLM_FUZZ_SECONDS  total wall time of step 4, split between the targets
#                     (default 360)
#   VLM_FUZZ_JOBS     targets fuzzed at once (default 2)
#   VLM_FUZZ_BUILD_DIR  the build tree (default build-fuzz; .ci/run shares its
#                     sanitizer tree)
#   VLM_JOBS          parallel build jobs (default: every core)
#   VLM_FUZZ_TIMEOUT  seconds one input may run before it counts as a hang
#                     (default 10: an input of a few milliseconds crossed a
#                     one-second limit on a machine busy with other builds)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
total=${VLM_FUZZ_SECONDS:-360}
jobs=${VLM_FUZZ_JOBS:-2}
timeout=${VLM_FUZZ_TIMEOUT:-10}
build=${VLM_FUZZ_BUILD_DIR:-$top/build-fuzz}

bash "$top/scripts/install-deps.sh"
bash "$top/scripts/install-deps.sh" --fuzz
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/vlm-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# ccache leaves compiles on a precompiled header to the compiler: cached,
# they came back stale after a header inside the precompiled one changed.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${VLM_JOBS:-$(nproc)}" --target fuzz_all

# The packed resource libraries seed the loader's target: a normal build's.
normal=${VLM_BUILD_DIR:-$top/build}
if [ -z "${VLM_FUZZ_RES_DIR:-}" ] && [ -d "$normal/bin" ]; then
  export VLM_FUZZ_RES_DIR="$normal/bin"
fi

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < "$build/fuzz-bin/targets.txt"
fi
count=${#targets[@]}
each=$(( total * jobs / count ))
[ "$each" -ge 5 ] || each=5
echo "fuzzing ${count} targets, ${each} s each, ${jobs} at once (total ${total} s)"

logs="$build/fuzz-logs"
artifacts="$build/fuzz-artifacts"
mkdir -p "$logs" "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_target() {
  local t=$1
  local bin="$build/fuzz-bin/fuzz_$t"
  local corpus="$build/fuzz-corpus/$t"
  local seeds="$build/fuzz-seeds/$t"
  local kept="$top/tests/fixtures/fuzz/$t"
  local log="$logs/$t.log"
  local inputs=("$seeds")
  [ -d "$kept" ] && inputs+=("$kept")
  rm -rf "$seeds"
  mkdir -p "$corpus"
  {
    VLM_FUZZ_WRITE_SEEDS="$seeds" "$bin" &&
    echo "== replay of the kept inputs and seeds" &&
    "$bin" -runs=0 -timeout="$timeout" -rss_limit_mb=2560 "${inputs[@]}" &&
    echo "== fuzzing" &&
    "$bin" -max_total_time="$each" -timeout="$timeout" -rss_limit_mb=2560 -print_final_stats=1 \
           -artifact_prefix="$artifacts/$t-" "$corpus" "${inputs[@]}"
  } >"$log" 2>&1
}

failed=()
pids=()
names=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_target "$t" &
  pids+=($!)
  names+=("$t")
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    failed+=("${names[$i]}")
  fi
done

for t in "${targets[@]}"; do
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' "$logs/$t.log" | tail -1 | sed 's/cov: //' || true)
  echo "fuzz $t: ${execs:-0} executions, coverage ${cov:-?}"
done
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "---- fuzz target $t FAILED; the end of $logs/$t.log:"
    tail -n 60 "$logs/$t.log"
  done
  echo "fuzz: $(( ${#targets[@]} - ${#failed[@]} )) passed, ${#failed[@]} failed"
  exit 1
fi
echo "fuzz: ${#targets[@]} passed, 0 failed"
