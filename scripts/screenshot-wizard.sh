#!/usr/bin/env bash
# screenshot-wizard.sh OUT_FOLDER: installs the demo product through the
# wizard of build/windows/setup/setup.exe and uninstalls it again, in a Wine
# virtual desktop on Xvfb, and saves one PNG per step into
# OUT_FOLDER/<language>-<mode>-<dpi>/. Every combination of
#   VEXAL_SHOT_LANGUAGES  (default "English Русский"; Russian adds the add-ons page)
#   VEXAL_SHOT_MODES      (default "light dark", the Windows app mode)
#   VEXAL_SHOT_DPIS       (default "96 144")
# runs in a fresh copy of one Wine prefix, so each one is a first install.
# VEXAL_SETUP_EXE and VEXAL_WIZARD_DRIVER name other builds of the programs.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUT_FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
setup=$(realpath "${VEXAL_SETUP_EXE:-$root/build/windows/setup/setup.exe}")
driver=$(realpath "${VEXAL_WIZARD_DRIVER:-$root/build/windows/tools/wizarddriver/vexalwizarddriver.exe}")

# shellcheck source=scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
work=$(mktemp -d /tmp/vexal-shots.XXXXXX)
unset DISPLAY
export WINEPREFIX=$work/base
vexal_wine_start
trap 'vexal_wine_cleanup; rm -rf "$work"' EXIT
wineserver -k >/dev/null 2>&1 || true

# The 96-DPI client points of the controls the steps press.
next_button="571 459"     # bNext
license_box="36 406"      # the license page's acceptance check box

drive() { wine "$driver" --desktop=shot "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# shoot NAME: waits for setup's front window and saves it (with its frame).
# Prints the window's kind (language, message or wizard).
shoot() {
  local left top right bottom dpi kind
  read -r left top right bottom dpi kind < <(drive wait 60) || { echo "no setup window for $1" >&2; return 1; }
  vexal_screenshot "$shots/$1.png" "$((right - left))x$((bottom - top))+$left+$top"
  echo "$kind"
}

start_in_desktop() {
  wine explorer /desktop=shot,1280x1024 "$@" >/dev/null 2>&1 &
}

# page NAME [X Y]: saves the page, then clicks at X Y (the Next button when
# no point is given).
page() {
  shoot "$1" >/dev/null || return 1
  shift
  # shellcheck disable=SC2086
  drive click ${*:-$next_button}
}

# A language dialog comes first unless the program has only one language.
choose_language() {
  local kind
  kind=$(shoot "$1") || return 1
  [ "$kind" != language ] || { drive language "$language" && drive key enter; }
}

install_steps() {
  start_in_desktop "$setup"
  choose_language 01-language || return 1
  page 02-welcome || return 1
  page 03-license $license_box || return 1
  # Accepting shows a notice first. It is not saved: Wine's virtual desktop
  # shows a message box above its owner as a black rectangle.
  [ "$(drive wait | cut -d' ' -f6)" != message ] || drive key enter || return 1
  page 05-license-accepted || return 1
  page 06-destination || return 1
  if [ "$language" = Русский ]; then page 07-addons || return 1; fi
  page 08-integration || return 1
  page 09-ready || return 1
  shoot 10-progress >/dev/null || return 1
  drive wait-full-page 300 || return 1
  page 11-finish || return 1
  drive wait-gone 60
}

uninstall_steps() {
  start_in_desktop 'C:\Program Files\Vexal\Uninstall.exe'
  choose_language 21-uninstall-language || return 1
  page 22-uninstall-options || return 1
  shoot 23-uninstall-progress >/dev/null || return 1
  drive wait-full-page 300 || return 1
  page 24-uninstall-finish || return 1
  drive wait-gone 60
}

for language in ${VEXAL_SHOT_LANGUAGES:-English Русский}; do
  for mode in ${VEXAL_SHOT_MODES:-light dark}; do
    for dpi in ${VEXAL_SHOT_DPIS:-96 144}; do
      shots=$out/$language-$mode-$dpi
      mkdir -p "$shots"
      wineserver -k >/dev/null 2>&1 || true
      rm -rf "$work/run"
      cp -a "$work/base" "$work/run"
      export WINEPREFIX=$work/run
      wineserver -p >/dev/null 2>&1 || true
      wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' /v AppsUseLightTheme \
        /t REG_DWORD /d "$([ "$mode" = dark ] && echo 0 || echo 1)" /f >/dev/null 2>&1
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
      # Settings are read when the Wine session starts.
      wineserver -k >/dev/null 2>&1 || true
      wineserver -p >/dev/null 2>&1 || true
      echo "== $language $mode $dpi DPI"
      install_steps || echo "install steps stopped early" >&2
      uninstall_steps || echo "uninstall steps stopped early" >&2
      wineserver -k >/dev/null 2>&1 || true
      ls "$shots"
    done
  done
done
echo "screenshots: $out"
