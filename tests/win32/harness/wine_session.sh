#!/usr/bin/env bash
# One Wine session for a whole test run: an Xvfb display, a Wine prefix made
# on first use, a persistent wineserver, a loopback HTTP proxy that records the
# requests of the program's browser control, and a stand-in default browser
# that records the addresses handed to it. Everything lives in STATE_DIR.
#
#   wine_session.sh STATE_DIR start [--clear-work]
#                                              start what is not running yet; with
#                                              --clear-work, empty the tests' work folder
#   wine_session.sh STATE_DIR stop             stop what start started
#   wine_session.sh STATE_DIR run PROGRAM ...  start if needed, run PROGRAM under Wine
#   wine_session.sh STATE_DIR shell-env        print the session's variables for a shell
#
# `run` is the emulator CTest puts in front of every Windows test. Several
# `run`s may start at once: the start is serialised with a lock, and a running
# session is reused. The program's own environment gets ZORVANE_WINE_STATE
# (STATE_DIR) so that tests find the proxy's and the browser's records.
set -euo pipefail

if [ $# -lt 2 ]; then
  sed -n '2,18p' "$0" >&2
  exit 2
fi

state=$(mkdir -p "$1" && cd "$1" && pwd)
command=$2
shift 2

tools=$(cd "$(dirname "$0")/../tools" && pwd)
prefix=$state/prefix

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No Mono, no Gecko (their installers would wait for a click), no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export ZORVANE_WINE_STATE=$state
# Linux file names are UTF-8: Wine must see them so (folder names outside code page 936).
export LC_ALL=C.UTF-8
unset WINEARCH

log() { printf 'wine_session: %s\n' "$*" >&2; }

alive() {  # alive PIDFILE
  [ -s "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null
}

# Waits up to SECONDS for a shell condition, polling every 50 ms.
wait_for() {  # wait_for SECONDS WHAT CONDITION...
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      log "gave up waiting for $what after ${seconds}s (see $state/*.log)"
      return 1
    fi
    sleep 0.05
  done
}

display_ready() {
  [ -s "$state/display" ] && [ -S "/tmp/.X11-unix/X$(cat "$state/display")" ]
}

start_display() {
  rm -f "$state/display"
  # Xvfb picks a free display number itself and writes it to descriptor 3.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 9>&- &
  echo $! >"$state/xvfb.pid"
  wait_for 20 "the Xvfb display" display_ready
}

start_proxy() {
  rm -f "$state/proxy.port"
  touch "$state/proxy.log"
  setsid python3 "$tools/http_proxy.py" --log "$state/proxy.log" --port-file "$state/proxy.port" \
    --idle-exit 3600 </dev/null >"$state/proxy.stderr.log" 2>&1 9>&- &
  echo $! >"$state/proxy.pid"
  wait_for 20 "the HTTP proxy" test -s "$state/proxy.port"
}

# The keys every test relies on: Windows-style captions drawn by Wine, the
# label face mapped to an installed Chinese font with a true bold face (a
# synthesised bold is wider than the 16-pixel em the labels are laid out for),
# Chinese shown in captions through Tahoma's font link, the proxy, the browser.
write_registry() {
  local port
  port=$(cat "$state/proxy.port")
  printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$tools/record_browser.sh" "$state/browser.log" >"$state/browser.sh"
  chmod +x "$state/browser.sh"
  touch "$state/browser.log"
  # regedit reads UTF-16 files; the value names hold Chinese characters.
  iconv -f UTF-8 -t UTF-16 >"$state/session.reg" <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"微软雅黑"="Noto Sans CJK SC"
"Microsoft YaHei"="Noto Sans CJK SC"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]
"Tahoma"=hex(7):$(printf 'NotoSansCJK-Regular.ttc,Noto Sans CJK SC\0\0' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')

[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]
"ProxyEnable"=dword:00000001
"ProxyServer"="127.0.0.1:$port"

[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]
"Browsers"="$state/browser.sh"
EOF
  wine regedit /S "$(winepath -w "$state/session.reg" 2>/dev/null)" </dev/null >>"$state/wine.log" 2>&1 9>&-
}

start_wineserver() {
  if [ ! -f "$state/prefix.ready" ]; then
    log "making the Wine prefix $prefix (once)"
    rm -rf "$prefix"
    wineboot -i </dev/null >>"$state/wine.log" 2>&1 9>&-
    wineserver -w 9>&-
    touch "$state/prefix.ready"
  fi
  # Persistent for a run, but it ends by itself (and with it the desktop and
  # services) two minutes after the last Windows program: a test run that
  # never called stop leaves nothing behind for long.
  setsid wineserver -f -p120 </dev/null >"$state/wineserver.log" 2>&1 9>&- &
  echo $! >"$state/wineserver.pid"
  # Services and the desktop process come up now rather than in the first test.
  DISPLAY=:$(cat "$state/display") wineboot </dev/null >>"$state/wine.log" 2>&1 9>&-
}

# The display and the proxy live as long as the wineserver does.
start_watchdog() {
  setsid sh -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; kill "$2" "$3" 2>/dev/null' watchdog \
    "$(cat "$state/wineserver.pid")" "$(cat "$state/xvfb.pid")" "$(cat "$state/proxy.pid")" \
    </dev/null >/dev/null 2>&1 9>&- &
}

session_alive() {
  alive "$state/xvfb.pid" && display_ready && alive "$state/proxy.pid" && [ -s "$state/proxy.port" ] &&
    alive "$state/wineserver.pid"
}

# Ends what runs of a session, whole or in part. Called with the lock held.
end_session() {
  if alive "$state/wineserver.pid"; then
    wineserver -k 9>&- || true
    wait_for 20 "wineserver to end" eval '! alive "$state/wineserver.pid"' || kill -9 "$(cat "$state/wineserver.pid")" 2>/dev/null || true
  fi
  local daemon
  for daemon in proxy xvfb; do
    if alive "$state/$daemon.pid"; then
      kill "$(cat "$state/$daemon.pid")" 2>/dev/null || true
      wait_for 10 "$daemon to end" eval '! alive "$state/$daemon.pid"' || kill -9 "$(cat "$state/$daemon.pid")" 2>/dev/null || true
    fi
    rm -f "$state/$daemon.pid"
  done
  rm -f "$state/wineserver.pid" "$state/display"
}

# The parts start and end together, so that none is left over from another session.
start_session() {
  exec 9>"$state/lock"
  flock 9
  if ! session_alive; then
    end_session
    start_display
    export DISPLAY=:$(cat "$state/display")
    start_proxy
    start_wineserver
    write_registry
    start_watchdog
  fi
  export DISPLAY=:$(cat "$state/display")
  exec 9>&-
}

stop_session() {
  exec 9>"$state/lock"
  flock 9
  end_session
  exec 9>&-
}

case $command in
start)
  start_session
  if [ "${1:-}" = --clear-work ] && [ -d "$state/work" ]; then
    # A test that failed half-way may have left a folder immutable.
    chattr -R -i "$state/work" 2>/dev/null || true
    rm -rf "$state/work" "$state/host-commands"
  fi
  ;;
stop)
  stop_session
  ;;
run)
  [ $# -ge 1 ] || { log "run needs a program"; exit 2; }
  start_session
  exec wine "$@" </dev/null
  ;;
shell-env)
  start_session
  printf 'export WINEPREFIX=%q WINEDEBUG=%q WINEDLLOVERRIDES=%q DISPLAY=%q ZORVANE_WINE_STATE=%q\n' \
    "$WINEPREFIX" "$WINEDEBUG" "$WINEDLLOVERRIDES" "$DISPLAY" "$ZORVANE_WINE_STATE"
  ;;
*)
  log "unknown command: $command"
  exit 2
  ;;
esac
