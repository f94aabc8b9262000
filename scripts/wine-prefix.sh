#!/bin/sh
# Prepares the tests' own Wine prefix and keeps its server running.
#   scripts/wine-prefix.sh start PREFIX   create when missing, start the server, warm it up
#   scripts/wine-prefix.sh stop PREFIX    end the server and every process of the prefix
set -eu
action=$1
export WINEPREFIX=$(realpath -m "$2")
export WINEARCH=win32 WINEDEBUG=-all
unset DISPLAY

case "$action" in
start)
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # A crash must end the process at once instead of opening the debugger's window.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d false /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # The relay trace of a run shows only the message box calls.
    wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d 'user32.MessageBoxW;user32.MessageBoxA' /f >/dev/null 2>&1
    wineserver -w
  fi
  wineserver -p 2>/dev/null || true   # already running is fine
  # The first process of a server hands its stderr to the services it starts: keep it away from pipes.
  wineboot >/dev/null 2>&1 </dev/null
  ;;
stop)
  wineserver -k 2>/dev/null || true
  ;;
*)
  echo "usage: $0 start|stop PREFIX" >&2; exit 2 ;;
esac
