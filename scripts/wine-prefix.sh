#!/bin/sh
# Prepares a Wine prefix of the tests and keeps its server running.
#   scripts/wine-prefix.sh start PREFIX [win64|win32]   create when missing, start the server, warm it up
#   scripts/wine-prefix.sh stop PREFIX                  end the server and every process of the prefix
# A win64 prefix (the default) runs 32-bit and 64-bit programs, the 32-bit ones under WOW64 with
# registry redirection as on 64-bit Windows; a win32 prefix is a 32-bit Windows.
set -eu
action=$1
export WINEPREFIX=$(realpath -m "$2")
export WINEARCH=${3:-win64} WINEDEBUG=-all
unset DISPLAY

case "$action" in
start)
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # A crash must end the process at once instead of opening the debugger's window.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d false /f >/dev/null 2>&1
    if [ "$WINEARCH" = win64 ]; then
      # The same for the 32-bit programs, which read the 32-bit view of the key.
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d false /f /reg:32 >/dev/null 2>&1
    fi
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
  echo "usage: $0 start|stop PREFIX [win64|win32]" >&2; exit 2 ;;
esac
