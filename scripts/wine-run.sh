#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of the build's own, quietly:
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARG ...]
#   scripts/wine-run.sh PREFIX --warm
# --warm makes the prefix when it is missing and starts a Wine server that stays, so that the
# programs that follow do not each wait for Wine's start-up and shut-down (ctest's timeouts
# would see that as a hang). ctest runs every Windows test through this script.
set -euo pipefail

export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# No prompts for Mono or Gecko, which a console program never needs.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps QT_* variables from a Windows program, and hands it WINEQT_X as QT_X: so the
# tests' Qt settings (the platform, its font folder) travel under that name.
while IFS= read -r name; do
  export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
# Wine's helpers have no display to open; a program that is to show its window on an X
# screen is given it as BALLWISE_WINE_DISPLAY.
unset DISPLAY WAYLAND_DISPLAY
if [ -n "${BALLWISE_WINE_DISPLAY-}" ]; then
  export DISPLAY=$BALLWISE_WINE_DISPLAY
fi

# Debian's wine wrapper warns on stderr about a missing 32-bit Wine; the 64-bit loader does not.
wine=wine
[ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64

if [ "${1-}" = --warm ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || echo "Making the Wine prefix $WINEPREFIX"
    # Persistent: the server stays until a minute after its last program ends. It and
    # Wine's services outlive this script, so they must not hold the lock (fd 9). A server
    # that runs already refuses a second one, and stays.
    wineserver -p60 </dev/null >/dev/null 2>&1 9>&- || true
    # The first program starts Wine's own services, which stay as long as the server and
    # keep the output of that program open: were it a test's, ctest would wait for them
    # until its timeout. So they start here, with nothing of anyone's open.
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  ) 9>"$WINEPREFIX.lock"
  exit 0
fi

exec "$wine" "$@"
