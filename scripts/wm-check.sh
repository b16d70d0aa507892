#!/usr/bin/env bash
# What only a window manager shows: starts the real program on a virtual
# X server (Xvfb, 1600 x 900) under openbox, drives it with keys as a user
# does, and checks what the window manager shows: each window's title
# (_NET_WM_NAME), and each window's whole bounds, frame and title bar included
# (_NET_FRAME_EXTENTS around the client geometry):
#
#   command window   557 x 92 at 0, 0, titled with the program's folder, then
#                    with the project file's path after Save and after Open
#   document window  707 x 443 at 82, 149, "Tarvik入力＆表示"; maximised the
#                    screen's width x 480 at 0, 92; maximised again back
#   version dialog   "ﾊﾞｰｼﾞｮﾝ情報"; the close question "確認"
#
# Screenshots of both windows, the preview page and the dialogs go to OUT
# (default build/wm-check/). Exits non-zero when any check failed.
#
#   scripts/wm-check.sh [BUILD_DIR] [OUT]
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="$(cd "${1:-$HERE/../build}" && pwd)"
OUT="${2:-$BUILD/wm-check}"

if [ -z "${WM_CHECK_INNER:-}" ]; then
  mkdir -p "$OUT"
  exec xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp" \
    env WM_CHECK_INNER=1 LC_ALL=C.UTF-8 bash "$0" "$BUILD" "$OUT"
fi

PROGRAM="$BUILD/tarvik"
WORK="$(mktemp -d /tmp/tarvik-wm-check.XXXXXX)"
CUPS_DIR="$WORK/cups"
failures=0
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  bash "$HERE/test-printer.sh" stop "$CUPS_DIR" >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "wm-check: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "wm-check: ok: $*"; }
check() { # what expected seen
  if [ "$2" == "$3" ]; then pass "$1: $3"; else fail "$1: expected '$2', saw '$3'"; fi
}

# Polls until the command succeeds (at most about 10 s).
wait_for() {
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

title_of() {
  xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}
# The program's visible window whose title matches the pattern (grep -E).
window_named() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$APP" 2>/dev/null); do
    if title_of "$id" | grep -qE "$1"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
# The whole window, frame included: "W x H at X, Y".
bounds_of() {
  local id="$1" extents x y w h
  extents="$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  x="$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')"
  y="$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')"
  w="$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')"
  h="$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')"
  echo "$((w + left + right)) x $((h + top + bottom)) at $((x - left)), $((y - top))"
}
# Waits until the window's whole bounds are the expected ones, then checks.
check_bounds() { # what id expected
  wait_for test "$(bounds_of "$2")" == "$3" || true
  for _ in $(seq 50); do
    [ "$(bounds_of "$2")" == "$3" ] && break
    sleep 0.1
  done
  check "$1" "$3" "$(bounds_of "$2")"
}
check_title() { # what id expected
  for _ in $(seq 50); do
    [ "$(title_of "$2")" == "$3" ] && break
    sleep 0.1
  done
  check "$1" "$3" "$(title_of "$2")"
}
# A screenshot of the whole window, frame included.
shoot() { # id file
  local b
  b="$(bounds_of "$1")"
  read -r w _ h _ x y <<<"${b//,/}"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$OUT/$2"
  echo "wm-check: screenshot $OUT/$2"
}
keys() { # window keys...
  local id="$1"
  shift
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers --delay 80 "$@"
}
type_text() { xdotool type --delay 20 "$1"; }

[ -x "$PROGRAM" ] || { echo "wm-check: no program at $PROGRAM" >&2; exit 2; }

openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
pids+=($!)
wait_for xprop -root _NET_SUPPORTING_WM_CHECK || { echo "wm-check: openbox did not start" >&2; exit 2; }

# The program's printer is the tests' private PDF printer.
bash "$HERE/test-printer.sh" start "$CUPS_DIR" >/dev/null
export CUPS_SERVER="$CUPS_DIR/cups.sock"

(cd "$WORK" && exec "$PROGRAM") >"$WORK/tarvik.log" 2>&1 &
APP=$!
pids+=("$APP")

folder="$(dirname "$PROGRAM")/"
wait_for window_named "フォルダ名" || { echo "wm-check: the command window did not open" >&2; exit 1; }
form1="$(window_named "フォルダ名")"

# 1 and 2: the command window.
check_title "command window caption" "$form1" "Tarvik  フォルダ名  [ $folder ]"
check_bounds "command window bounds" "$form1" "557 x 92 at 0, 0"
shoot "$form1" command-window.png

# The document window from the view menu (表示 → 必要軸組長さ).
keys "$form1" alt+v 1
wait_for window_named "Tarvik入力" || fail "the document window did not open"
form2="$(window_named "Tarvik入力")"
check_title "document window caption" "$form2" "Tarvik入力＆表示"
check_bounds "document window bounds" "$form2" "707 x 443 at 82, 149"
shoot "$form2" document-window.png

# 3: maximised below the command window; maximised again, back.
wmctrl -i -r "$form2" -b add,maximized_vert,maximized_horz
check_bounds "maximised document window" "$form2" "1600 x 480 at 0, 92"
wmctrl -i -r "$form2" -b add,maximized_vert,maximized_horz
check_bounds "document window restored" "$form2" "707 x 443 at 82, 149"

# The second page, as the user sees it.
keys "$form1" alt+v 2
sleep 0.3
shoot "$form2" document-window-lengths.png

# The version dialog (軸組長さ計算について → ﾊﾞｰｼﾞｮﾝ情報).
keys "$form1" alt+z 2
if wait_for window_named "ﾊﾞｰｼﾞｮﾝ情報"; then
  about="$(window_named "ﾊﾞｰｼﾞｮﾝ情報")"
  check_title "version dialog caption" "$about" "ﾊﾞｰｼﾞｮﾝ情報"
  shoot "$about" version-dialog.png
  keys "$about" Return
  wait_for test -z "$(window_named "ﾊﾞｰｼﾞｮﾝ情報")" || fail "the version dialog did not close"
else
  fail "the version dialog did not open"
fi

# 17: Save names the saved file in the command window's caption.
project="$WORK/house.TVD"
keys "$form1" alt+f s
sleep 1
type_text "$project"
xdotool key Return
check_title "caption after 保存" "$form1" "$project"
[ -s "$project" ] && pass "project saved" || fail "no project file at $project"

# The caption after Open: the opened file's path.
keys "$form1" alt+f n
check_title "caption after 新規作成" "$form1" "Tarvik  フォルダ名  [ $folder ]"
keys "$form1" alt+f o
sleep 1
type_text "$project"
xdotool key Return
check_title "caption after 開く" "$form1" "$project"

# The preview page (ファイル → 印刷プレビュー) on the PDF printer's A4 sheet.
keys "$form1" alt+f Down Down Down Down Return
sleep 1
shoot "$form2" preview-page.png

# The print dialog (ファイル → プリンタ → 印刷), in Japanese; cancelled.
keys "$form1" alt+f p 2
if wait_for window_named "^印刷$"; then
  shoot "$(window_named "^印刷$")" print-dialog.png
  keys "$(window_named "^印刷$")" Escape
  wait_for test -z "$(window_named "^印刷$")" || fail "the print dialog did not close"
else
  fail "the print dialog did not open"
fi

# The close question of the document window: the text page changed
# (表示 → テキスト変換), then the window is closed.
keys "$form1" alt+v t
sleep 0.5
wmctrl -i -c "$form2"
if wait_for window_named "^確認$"; then
  confirm="$(window_named "^確認$")"
  check_title "close question caption" "$confirm" "確認"
  shoot "$confirm" close-question.png
  keys "$confirm" Escape
else
  fail "the close question did not open"
fi

if [ "$failures" -gt 0 ]; then
  echo "wm-check: $failures check(s) failed" >&2
  exit 1
fi
echo "wm-check: all checks passed"
