#!/usr/bin/env bash
# Builds everything and runs all tests: the host unit tests (with sanitizers)
# and the Windows tests under Wine and Xvfb. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")"

bash .ci/setup

cmake --preset host
cmake --build --preset host
ctest --preset host

cmake --preset win32
cmake --build --preset win32
ctest --preset win32
