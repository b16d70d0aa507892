#!/usr/bin/env bash
# Runs a Windows program of the cross-build under Wine, as CTest's emulator
# (a test program given its test functions as arguments runs only those):
#   wine-run.sh QT_PREFIX PROGRAM.exe [ARGUMENTS...]
# The Qt libraries and the mingw runtime are found through WINEPATH. The Wine
# prefix is TARVIK_WINEPREFIX (default: wineprefix beside this build's
# CMakeCache.txt, or ~/.cache/tarvik-windows/wineprefix), made on first use.
set -euo pipefail
QT_PREFIX=$1
# A run without HOME (some CI runners) finds the user's home folder itself.
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
shift

if [ -z "${TARVIK_WINEPREFIX:-}" ]; then
  TARVIK_WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/tarvik-windows/wineprefix
fi
export WINEPREFIX=$TARVIK_WINEPREFIX
# Wine reads the host's arguments and names in the host's locale: UTF-8.
export LC_ALL=C.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs in a fresh prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
GCC_RUNTIME=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
PTHREAD_RUNTIME=$(dirname "$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")
export WINEPATH="$QT_PREFIX/bin;$GCC_RUNTIME;$PTHREAD_RUNTIME"
export QT_PLUGIN_PATH=$QT_PREFIX/plugins
# Wine keeps the host's QT_* variables from Windows programs; the same name
# after "WINE" reaches them.
while IFS='=' read -r name _; do
  case "$name" in
    QT_*) export "WINE$name=${!name}" ;;
  esac
done < <(env)

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init > /dev/null 2>&1 || true
  wineserver --wait || true
fi
# A QtTest program under Wine writes its log to the console, not to a pipe:
# it writes it into a file, which is then printed for CTest.
case "$(basename "$1")" in
  tst_*.exe)
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    status=0
    wine "$@" -o "$(winepath -w "$log" 2>/dev/null),txt" || status=$?
    cat "$log"
    exit "$status"
    ;;
esac
exec wine "$@"
