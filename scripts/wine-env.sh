# Sourced by the test and run scripts: a Wine prefix of its own in a temporary
# folder (never ~/.wine), a persistent wineserver, and an X display (Xvfb when
# there is none). Call vexal_wine_start; the prefix goes away on exit unless
# VEXAL_KEEP_PREFIX is set.

vexal_wine_cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${VEXAL_XVFB_PID:-}" ] && kill "$VEXAL_XVFB_PID" 2>/dev/null
  if [ -z "${VEXAL_KEEP_PREFIX:-}" ] && [ -n "${VEXAL_OWN_PREFIX:-}" ]; then rm -rf "$VEXAL_OWN_PREFIX"; fi
}

vexal_start_xvfb() {
  local n
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    VEXAL_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
    return 0
  done
}

vexal_wine_start() {
  export WINEDEBUG=-all WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ -z "${WINEPREFIX:-}" ]; then
    VEXAL_OWN_PREFIX=$(mktemp -d /tmp/vexal-wine.XXXXXX)
    export WINEPREFIX=$VEXAL_OWN_PREFIX
  fi
  [ -n "${DISPLAY:-}" ] || [ -n "${VEXAL_NO_DISPLAY:-}" ] || vexal_start_xvfb
  trap vexal_wine_cleanup EXIT
  # A persistent server first, so that every test program finds it running.
  wineserver -p >/dev/null 2>&1 || true
  wineboot -i >/dev/null 2>&1
}

# vexal_screenshot OUT.png [WIDTHxHEIGHT+X+Y]: the X display as a PNG,
# cropped to the geometry when one is given.
vexal_screenshot() {
  xwd -root -display "$DISPLAY" -silent | convert xwd:- ${2:+-crop "$2" +repage} "$1"
}
