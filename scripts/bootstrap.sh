#!/usr/bin/env bash
# Installs everything both builds and the tests need on a Debian machine, and
# builds the mingw-w64 static libraries that Debian does not ship (liblzma,
# PCRE2, GoogleTest) into a cache folder outside the source tree.
# A second run finds everything in place and does nothing.
set -euo pipefail

DEPS_DIR=${VEXAL_DEPS_DIR:-$HOME/.cache/vexal-setup-deps}
MINGW_PREFIX=$DEPS_DIR/mingw64
HOST=x86_64-w64-mingw32

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3 dpkg-dev
  clang libclang-rt-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  libz-mingw-w64-dev
  liblzma-dev zlib1g-dev libpcre2-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  xz-utils libxml2-utils liblnk-utils unzip
  wine wine64 xvfb x11-apps imagemagick xauth
)

log() { echo "bootstrap: $*"; }

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  log "installing: $(echo $missing | tr '\n' ' ')"
  as_root apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

enable_deb_src() {
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1 &&
     grep -q '^Types:.*deb' /etc/apt/sources.list.d/*.sources &&
     ! grep -q '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources; then
    as_root sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/*.sources
    as_root apt-get update -qq
  elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list &&
       ! grep -q '^deb-src ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee -a /etc/apt/sources.list >/dev/null
    as_root apt-get update -qq
  fi
}

fetch_source() { # package -> prints the unpacked source folder
  local pkg=$1 work=$DEPS_DIR/src/$1
  if [ ! -d "$work" ] || [ -z "$(find "$work" -mindepth 1 -maxdepth 1 -type d)" ]; then
    enable_deb_src
    # A mirror may lack the newest revision's files: fall back to older ones.
    local version
    for version in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -r -V); do
      rm -rf "$work"; mkdir -p "$work"
      (cd "$work" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1) && break
    done
  fi
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_liblzma() {
  [ -f "$MINGW_PREFIX/lib/liblzma.a" ] && return 0
  log "building liblzma for $HOST"
  local src; src=$(fetch_source xz-utils)
  local b=$DEPS_DIR/build/xz; rm -rf "$b"; mkdir -p "$b"
  # mingw defines _M_X64, which makes liblzma use _BitScanForward64 from intrin.h.
  (cd "$b" && CC=$HOST-gcc-posix CFLAGS="-O2 -include intrin.h" \
      "$src/configure" --host=$HOST --prefix="$MINGW_PREFIX" --enable-static --disable-shared \
      --disable-xz --disable-xzdec --disable-lzmadec --disable-lzmainfo --disable-scripts \
      --disable-doc --disable-nls --disable-threads >/dev/null &&
   make -j"$(nproc)" -C src/liblzma >/dev/null && make -C src/liblzma install >/dev/null)
}

build_pcre2() {
  [ -f "$MINGW_PREFIX/lib/libpcre2-16.a" ] && return 0
  log "building PCRE2 (16-bit) for $HOST"
  local src; src=$(fetch_source pcre2)
  local b=$DEPS_DIR/build/pcre2; rm -rf "$b"; mkdir -p "$b"
  (cd "$b" && CC=$HOST-gcc-posix "$src/configure" --host=$HOST --prefix="$MINGW_PREFIX" \
      --enable-static --disable-shared --disable-pcre2-8 --enable-pcre2-16 --disable-pcre2grep-jit --disable-jit >/dev/null &&
   make -j"$(nproc)" libpcre2-16.la >/dev/null &&
   mkdir -p "$MINGW_PREFIX/lib" "$MINGW_PREFIX/include" &&
   cp .libs/libpcre2-16.a "$MINGW_PREFIX/lib/" && cp src/pcre2.h "$MINGW_PREFIX/include/")
}

build_gtest() {
  [ -f "$MINGW_PREFIX/lib/libgtest.a" ] && return 0
  log "building GoogleTest for $HOST"
  local b=$DEPS_DIR/build/gtest; rm -rf "$b"; mkdir -p "$b"
  cmake -S /usr/src/googletest -B "$b" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$(cd "$(dirname "$0")/.." && pwd)/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$MINGW_PREFIX" \
      -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$b" >/dev/null && cmake --install "$b" >/dev/null
}

install_packages
mkdir -p "$DEPS_DIR"
build_liblzma
build_pcre2
build_gtest
echo "$MINGW_PREFIX"
