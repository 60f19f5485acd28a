#!/usr/bin/env bash
# Whole-process timing of a silent install under Wine: setup.exe carrying the
# benchmark product installs into an empty folder, then updates over it (with
# its backup), against a plain recursive copy of the same files in the same
# Wine session. Prints a table; see bench/README.md.
#
# usage: bench/install/bench-install.sh [RUNS]   (MAKE_PRODUCT=path/to/make-product.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
runs=${1:-3}
work=$root/build/bench-install
make_product=${MAKE_PRODUCT:-$(cd "$root/.." && pwd)/shared/bench/make-product.sh}
jobs=${VEXAL_JOBS:-2}
deps_prefix=$(bash scripts/bootstrap.sh | tail -n 1)

# The product: the generated files, the demo product's setup files, and an
# install script listing every file.
if [ ! -d "$work/product/files" ]; then
  "$make_product" "$work/product/files" >/dev/null
fi
mkdir -p "$work/product/setup"
cp -r product/setup/. "$work/product/setup/"
python3 bench/install/write-install-script.py "$work/product/files" "$work/product/setup/Install.xml"

cmake -S . -B "$work/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXAL_TESTS=OFF >/dev/null
cmake --build "$work/native" -j "$jobs" --target vexalpkg >/dev/null
package_tool=$(find "$work/native/tools" -maxdepth 3 -type f -name vexalpkg | head -n 1)
cmake -S . -B "$work/windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVEXAL_TESTS=OFF -DVEXAL_DEPS_PREFIX="$deps_prefix" \
  -DVEXAL_PACKAGE_TOOL="$package_tool" -DVEXAL_PRODUCT_DIR="$work/product" >/dev/null
cmake --build "$work/windows" -j "$jobs" --target setup >/dev/null
setup_exe=$work/windows/setup/setup.exe
product_pkg=$work/windows/setup/PRODUCT.pkg

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
vexal_wine_start
drive_c=$WINEPREFIX/drive_c
files_win="Z:$(echo "$work/product/files" | tr / '\\')"
setup_win="Z:$(echo "$setup_exe" | tr / '\\')"

seconds() { # command...: wall seconds of the command, its output dropped
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

install_times=() update_times=() copy_times=() decode_times=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$drive_c/bench-install" "$drive_c/bench-copy"
  install_times+=("$(seconds wine "$setup_win" '/AUTO=C:\bench-install' /SILENT)")
  update_times+=("$(seconds wine "$setup_win" '/AUTO=C:\bench-install' /SILENT)")
  copy_times+=("$(seconds wine cmd /c xcopy /E /I /Q /Y "$files_win" 'C:\bench-copy')")
  decode_times+=("$(seconds "$package_tool" test "$product_pkg")")
done

bytes=$(du -sb "$work/product/files" | cut -f1)
install=$(median "${install_times[@]}") update=$(median "${update_times[@]}")
copy=$(median "${copy_times[@]}") decode=$(median "${decode_times[@]}")
mb=$(echo "scale=1; $bytes / 1000000" | bc)
printf '| what | median of %d (s) | MB/s |\n|---|---|---|\n' "$runs"
for row in "install:$install" "update with backup:$update" "xcopy /E:$copy" "package decode (native):$decode"; do
  printf '| %s | %.2f | %.1f |\n' "${row%%:*}" "${row##*:}" "$(echo "scale=3; $mb / ${row##*:}" | bc)"
done
limit=$(echo "scale=3; 1.5 * $copy + $decode" | bc)
printf '\ntarget: install at most 1.5 x copy + decode = %.2f s; install / target = %.2f\n' \
  "$limit" "$(echo "scale=3; $install / $limit" | bc)"
