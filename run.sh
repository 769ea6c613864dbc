#!/usr/bin/env bash
# Builds the program and runs it under Wine. The window shows on $DISPLAY; on a
# machine without one it runs on a virtual display, and a picture of the screen
# is saved to build/screenshot.png every few seconds while it runs.
set -euo pipefail
cd "$(dirname "$0")"

bash .ci/setup
cmake --preset win32
cmake --build --preset win32 --target zorvane3

export WINEPREFIX=$PWD/build/wine-run
export WINEDEBUG=-all
# No Mono and no Gecko installer dialogs; the browser control works without them.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
if [ ! -f "$WINEPREFIX/.display-settings" ]; then
  wineboot -i >/dev/null 2>&1
  iconv -f UTF-8 -t UTF-16 tools/wine/display.reg >build/display.reg
  wine regedit /S "$(winepath -w build/display.reg)" >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.display-settings"
fi

if [ -n "${DISPLAY:-}" ]; then
  exec wine build/win32/zorvane3.exe
fi
echo "No DISPLAY: running on a virtual display; see build/screenshot.png" >&2
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wine build/win32/zorvane3.exe & program=$!
  while kill -0 $program 2>/dev/null; do
    import -window root build/screenshot.png 2>/dev/null || true
    sleep 3
  done
  wait $program'
