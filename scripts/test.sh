#!/usr/bin/env bash
# Builds both builds and runs every test: native tests (AddressSanitizer and
# UBSan), Windows tests under Wine in a temporary prefix (Xvfb for windows),
# and a short run of every fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${VEXAL_JOBS:-$(nproc)}
fuzz_seconds=${VEXAL_FUZZ_SECONDS:-10}

deps_prefix=$(bash scripts/bootstrap.sh | tail -n 1)
# Paths relative to the checkout, so that another clone hits the same cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

echo "== native build (sanitizers)"
# -O1 without full debug information keeps the sanitizer build quick.
cmake -S . -B build/native -G Ninja -DVEXAL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" -DCMAKE_C_FLAGS_RELEASE="-O1" >/dev/null
cmake --build build/native -j "$jobs"
echo "== native tests"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/native --output-on-failure -j "$jobs"

echo "== Windows build"
package_tool=$(find build/native/tools -maxdepth 3 -type f -name vexalpkg 2>/dev/null | head -n 1)
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVEXAL_DEPS_PREFIX="$deps_prefix" \
  -DVEXAL_PACKAGE_TOOL="${package_tool:+$root/$package_tool}" >/dev/null
cmake --build build/windows -j "$jobs"

echo "== Windows tests under Wine"
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
vexal_wine_start
ctest --test-dir build/windows --output-on-failure -j "$jobs"

if [ -d fuzz ] && [ -n "$(find fuzz -name '*.cpp' -print -quit)" ]; then
  echo "== fuzz targets (${fuzz_seconds}s each)"
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVEXAL_FUZZ=ON -DVEXAL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" >/dev/null
  cmake --build build/fuzz -j "$jobs"
  bash scripts/run-fuzzers.sh build/fuzz "$fuzz_seconds"
fi
echo "== all tests passed"
