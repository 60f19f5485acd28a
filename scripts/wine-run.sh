#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix that scripts/test.sh prepared
# (WINEPREFIX), quietly. Used as CMake's cross-compiling emulator.
set -u
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
