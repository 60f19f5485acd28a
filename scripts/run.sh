#!/usr/bin/env bash
# Builds setup.exe with the demo product and starts it under Wine, passing on
# this script's arguments (for example /AUTO /SILENT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${VEXAL_JOBS:-$(nproc)}
deps_prefix=$(bash scripts/bootstrap.sh | tail -n 1)

cmake -S . -B build/native-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXAL_TESTS=OFF >/dev/null
cmake --build build/native-release -j "$jobs"
package_tool=$(find build/native-release/tools -maxdepth 3 -type f -name vexalpkg 2>/dev/null | head -n 1)
cmake -S . -B build/windows-release -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVEXAL_TESTS=OFF -DVEXAL_DEPS_PREFIX="$deps_prefix" \
  -DVEXAL_PACKAGE_TOOL="${package_tool:+$root/$package_tool}" >/dev/null
cmake --build build/windows-release -j "$jobs" --target setup

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
export WINEPREFIX=${WINEPREFIX:-$HOME/.local/share/vexal-setup-wine}
vexal_wine_start
set +e
if [ -n "${VEXAL_RUN_DESKTOP:-}" ]; then
  wine explorer /desktop=VexalSetup,1024x768 build/windows-release/setup/setup.exe "$@"
else
  wine build/windows-release/setup/setup.exe "$@"
fi
code=$?
echo "setup.exe exited with code $code"
exit $code
