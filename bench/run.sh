#!/usr/bin/env bash
# Builds the program, the bare Win32 baseline and the benchmark programs, runs
# them under Wine in one session of the test harness (Xvfb, loopback proxy,
# recording default browser), and prints the tables. Run on demand; nothing
# here is part of the tests.
#
#   bench/run.sh [RUNS]      RUNS alternating runs per figure (default 10)
#   BENCH_BUILD=DIR bench/run.sh   builds into DIR instead of build/bench
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10}
build=${BENCH_BUILD:-build/bench}
state=$PWD/$build/wine-session
session=tests/win32/harness/wine_session.sh

bash .ci/setup >/dev/null
cmake --preset win32 -B "$build" >/dev/null
cmake --build "$build" --target zorvane3 bare_launcher zorvane_bench zorvane_skin_bench skin_engine_image >/dev/null

trap '"$session" "$state" stop' EXIT
"$session" "$state" start --clear-work

echo "Measured under $(wine --version) with Xvfb, on $(nproc) cores ($(uname -m) Linux); $(date -u +%Y-%m-%d)."
echo
"$session" "$state" run "$build/bench/zorvane_bench.exe" "$PWD/$build/zorvane3.exe" \
  "$PWD/$build/bench/bare_launcher.exe" "$runs" 2>"$build/bench.log"
echo
"$session" "$state" run "$build/bench/zorvane_skin_bench.exe" "$PWD/$build/platform/skin_engine/SkinH_EL.dll" \
  $((runs * 3)) 2>>"$build/bench.log"
