#!/usr/bin/env bash
# The Windows zip used as a person would: unzipped into a folder of its own
# with a fresh Wine prefix, on a virtual X server (1600 x 900) under openbox,
# driven by keys, with the test printer (a PDF printer of a private CUPS
# server, which Wine offers to Windows programs as a printer of their own).
# tarvik.exe is started with a project whose name is Japanese; both windows
# must show (the command window titled with the project's path), 保存 must
# store the project unchanged in its own folder, PDFに保存 must write the
# checklist page beside it, 印刷プレビュー must show the page and
# プリンタ → 印刷 print it through the system's print dialog, and 終了 must
# end the program. Screenshots of the windows and the dialogs, and the PDF's
# and the printed page at 150 dpi, go to OUT (default
# build-windows/wine-gui-check/).
#
#   scripts/windows/wine-gui-check.sh [ZIP] [OUT]   (default: build-windows's zip)
#
# TARVIK_WINEDEBUG sets Wine's debug channels for the program (its output in
# the work folder's tarvik.log); TARVIK_KEEP_WORK=1 keeps the work folder.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
ZIP="${1:-$(ls "$HERE"/../../build-windows/tarvik-*-windows-x64.zip | tail -n 1)}"
ZIP="$(realpath "$ZIP")"
OUT="$(realpath -m "${2:-$HERE/../../build-windows/wine-gui-check}")"

if [ -z "${WINE_GUI_CHECK_INNER:-}" ]; then
  mkdir -p "$OUT"
  exec xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp" \
    env WINE_GUI_CHECK_INNER=1 LC_ALL=C.UTF-8 bash "$0" "$ZIP" "$OUT"
fi

WORK="$(mktemp -d /tmp/tarvik-wine-gui.XXXXXX)"
chmod 755 "$WORK" # the printer's filters run as another user
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failures=0
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  bash "$HERE/../test-printer.sh" stop "$WORK/cups" >/dev/null 2>&1 || true
  [ -n "${TARVIK_KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "wine-gui-check: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "wine-gui-check: ok: $*"; }

# Polls until the command succeeds (at most about 30 s: Wine starts slowly).
wait_for() {
  for _ in $(seq 300); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}
title_of() { # xprop writes a backslash as two
  xprop -id "$1" _NET_WM_NAME 2>/dev/null |
    sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p' | sed 's/\\\\/\\/g'
}
# The visible window whose title is exactly the text.
window_titled() {
  local id
  for id in $(visible_windows); do
    if [ "$(title_of "$id")" == "$1" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
visible_windows() { xdotool search --onlyvisible --class . 2>/dev/null | sort; }
shoot() { # file
  import -window root "$OUT/$1"
  echo "wine-gui-check: screenshot $OUT/$1"
}
keys() { # window keys...
  local id="$1"
  shift
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers --delay 150 "$@"
}
# Waits for a window at least 300 pixels wide that was not there before (a
# dialog; the system's file dialog has no title of its own) and prints it.
new_window() { # windows-before
  local before="$1" id
  for _ in $(seq 300); do
    for id in $(visible_windows); do
      if ! grep -qx "$id" <<<"$before" &&
        [ "$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')" -ge 300 ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Sends the keys to the command window, waits for the dialog they open, takes
# its screenshot and prints its window.
open_dialog() { # screenshot keys...
  local shot="$1" before id
  shift
  before="$(visible_windows)"
  keys "${COMMAND:-$DOC}" "$@"
  id="$(new_window "$before")" || return 1
  sleep 1
  shoot "$shot" >&2
  echo "$id"
}

openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
pids+=($!)
wait_for xprop -root _NET_SUPPORTING_WM_CHECK || { echo "wine-gui-check: openbox did not start" >&2; exit 2; }

bash "$HERE/../test-printer.sh" start "$WORK/cups" >"$WORK/printer.log" 2>&1 ||
  { cat "$WORK/printer.log" >&2; echo "wine-gui-check: the test printer did not start" >&2; exit 2; }
export CUPS_SERVER="$WORK/cups/cups.sock"

unzip -q "$ZIP" -d "$WORK"
APP_DIR="$(echo "$WORK"/tarvik-*-windows-x64)"
mkdir -p "$WORK/設計"
PROJECT="$WORK/設計/山田邸.TVD"
cp "$APP_DIR/examples/house.TVD" "$PROJECT"
wineboot --init >/dev/null 2>&1 || true
wineserver --wait || true

PROJECT_WIN="$(winepath -w "$PROJECT" 2>/dev/null)"
(cd "$APP_DIR" && WINEDEBUG=${TARVIK_WINEDEBUG:--all} exec wine tarvik.exe "$PROJECT_WIN" >"$WORK/tarvik.log" 2>&1) &
APP=$!
pids+=("$APP")

if ! wait_for window_titled "Tarvik入力＆表示"; then
  shoot failed-start.png
  fail "the document window did not show"
  exit 1
fi
DOC="$(window_titled "Tarvik入力＆表示")"
pass "document window: Tarvik入力＆表示"
if wait_for window_titled "$PROJECT_WIN"; then
  pass "command window titled with the project: $PROJECT_WIN"
else
  fail "no command window titled $PROJECT_WIN (seen: $(for id in $(visible_windows); do title_of "$id"; done | tr '\n' '|'))"
fi
COMMAND="$(window_titled "$PROJECT_WIN" || true)"
sleep 1
shoot windows.png

# 保存: the dialog proposes the project in its own folder; Enter keeps it.
touch -d '2000-01-01' "$PROJECT"
if DIALOG="$(open_dialog save-dialog.png alt+f s)"; then
  keys "$DIALOG" Return
  if wait_for test "$(stat -c %Y "$PROJECT")" -gt 946684800; then
    if cmp -s "$PROJECT" "$APP_DIR/examples/house.TVD"; then
      pass "保存 stored the project unchanged in its own folder"
    else
      fail "保存 changed the project's bytes"
    fi
  else
    fail "保存 did not store $PROJECT (files: $(ls "$WORK/設計" "$APP_DIR" | tr '\n' ' '))"
  fi
else
  fail "保存 showed no dialog"
fi

# PDFに保存: the checklist page beside the project.
PDF="$WORK/設計/山田邸.pdf"
if DIALOG="$(open_dialog pdf-dialog.png alt+f d)"; then
  keys "$DIALOG" Return
  if wait_for test -s "$PDF" && sleep 1 && pdftotext "$PDF" - | grep -q "構造チェックリスト"; then
    pass "PDFに保存 wrote the checklist page: $(pdfinfo "$PDF" | sed -n 's/^Pages: *//p') page(s)"
    pdftoppm -r 150 -png -singlefile "$PDF" "$OUT/page"
    echo "wine-gui-check: page $OUT/page.png"
  else
    fail "PDFに保存 wrote no checklist page at $PDF"
  fi
else
  fail "PDFに保存 showed no dialog"
fi

# 印刷プレビュー, then プリンタ → 印刷 through the system's print dialog.
keys "${COMMAND:-$DOC}" alt+f Down Down Down Down Down Return
sleep 3
shoot preview.png
if open_dialog print-dialog.png alt+f p 2 > /dev/null; then
  # The dialog has the focus: OK is its default button.
  xdotool key --clearmodifiers Return
  if wait_for bash -c "ls '$WORK/cups/out/'*.pdf" || wait_for bash -c "ls '$WORK/cups/out/'*.pdf"; then
    sleep 2
    PRINTED="$(ls "$WORK/cups/out/"*.pdf | head -n 1)"
    pages="$(pdfinfo "$PRINTED" | sed -n 's/^Pages: *//p')"
    size="$(pdfinfo "$PRINTED" | sed -n 's/^Page size: *//p')"
    if [ "$pages" == "1" ] && [[ "$size" == *"(A4)"* ]]; then
      pass "印刷 printed one A4 page on the printer"
    else
      fail "印刷 printed $pages page(s) of $size"
    fi
    pdftoppm -r 150 -png -singlefile "$PRINTED" "$OUT/printed"
    echo "wine-gui-check: printed page $OUT/printed.png"
  else
    shoot after-print.png
    fail "印刷 printed nothing ($(tail -n 3 "$WORK/cups/log/error_log" 2>/dev/null | tr '\n' ' '))"
  fi
else
  fail "印刷 showed no print dialog"
fi

# 終了 ends the program.
keys "${COMMAND:-$DOC}" alt+f q
if wait_for bash -c "! kill -0 $APP"; then
  pass "終了 ended the program"
else
  fail "the program still runs after 終了"
  shoot after-quit.png
fi

if [ "$failures" -gt 0 ]; then
  echo "wine-gui-check: $failures check(s) failed"
  exit 1
fi
echo "wine-gui-check: all checks passed"
