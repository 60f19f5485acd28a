#!/usr/bin/env bash
# Builds both builds and runs every test: native tests (AddressSanitizer and
# UBSan), Windows tests under Wine in a temporary prefix (Xvfb for windows),
# and a short run of every fuzz target. Every stage runs even when an earlier
# one failed, so that one run shows every failure; the last line sums up all
# stages as "N passed, N failed" and the exit code is non-zero on any failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${VEXAL_JOBS:-$(nproc)}
fuzz_seconds=${VEXAL_FUZZ_SECONDS:-10}
started=$(date +%s)

deps_prefix=$(bash scripts/bootstrap.sh | tail -n 1) || { echo "bootstrap failed"; echo "0 passed, 1 failed"; exit 1; }
# Paths relative to the checkout, so that another clone hits the same cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

results=$root/build/test-results
rm -rf "$results"
mkdir -p "$results"

# stage NAME COMMAND...: runs one stage and records its outcome.
stage() {
  local name=$1; shift
  echo "== $name"
  local begin=$SECONDS
  if "$@"; then
    echo "$name ok" >>"$results/stages"
  else
    echo "$name failed" >>"$results/stages"
    echo "== $name FAILED"
  fi
  echo "== $name took $((SECONDS - begin)) s"
}

# ctest_stage NAME BUILD_DIR GTEST_REPORT_DIR: every test of a build, with
# ctest's report and each GoogleTest program's own report for the summary.
ctest_stage() {
  local name=$1 build=$2 reports=$3
  mkdir -p "$results/$name.gtest"
  GTEST_OUTPUT="xml:$reports" ctest --test-dir "$build" --output-on-failure -j "$jobs" \
    --output-junit "$results/$name.junit.xml"
}

native_build() {
  # -O1 without full debug information keeps the sanitizer build quick.
  cmake -S . -B build/native -G Ninja -DVEXAL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" -DCMAKE_C_FLAGS_RELEASE="-O1" >/dev/null &&
    cmake --build build/native -j "$jobs"
}

windows_build() {
  local package_tool
  package_tool=$(find build/native/tools -maxdepth 3 -type f -name vexalpkg 2>/dev/null | head -n 1)
  cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVEXAL_DEPS_PREFIX="$deps_prefix" \
    -DVEXAL_PACKAGE_TOOL="${package_tool:+$root/$package_tool}" >/dev/null &&
    cmake --build build/windows -j "$jobs"
}

native_tests() {
  ASAN_OPTIONS=detect_leaks=1 ctest_stage native-tests build/native "$results/native-tests.gtest/"
}

windows_tests() {
  # The reports' folder as the Windows programs see it (Wine's drive Z: is /).
  ctest_stage windows-tests build/windows "Z:${results//\//\\}\\windows-tests.gtest\\"
}

fuzz_build() {
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVEXAL_FUZZ=ON -DVEXAL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" >/dev/null &&
    cmake --build build/fuzz -j "$jobs"
}

stage native-build native_build
stage native-tests native_tests
stage windows-build windows_build
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
vexal_wine_start
stage windows-tests windows_tests
vexal_wine_cleanup
trap - EXIT
stage fuzz-build fuzz_build
stage fuzz bash scripts/run-fuzzers.sh build/fuzz "$fuzz_seconds" "$results/fuzz.results"

echo "== the whole run took $(( $(date +%s) - started )) s"
python3 scripts/test-summary.py "$results"
