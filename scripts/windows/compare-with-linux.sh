#!/usr/bin/env bash
# Compares the Windows zip's tarvik-check.exe, unzipped and run in a fresh
# Wine prefix (so with nothing but what the zip carries), with the Linux
# build's tarvik-check on projects full of Japanese texts (made by
# compare-projects.py; their file names are Japanese too) and the code page
# 932 tables both build from their systems' converters: the verdicts, the
# checklist in UTF-8 and in code page 932, the JSON and the exit status byte
# for byte, the checklist page's and the 計算書's PDFs by their characters,
# title and page count (pdftotext, pdfinfo), and --write by the bytes it stores.
#   compare-with-linux.sh [WINDOWS_BUILD] [LINUX_BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
WINDOWS_BUILD=${1:-build-windows}
LINUX_BUILD=${2:-build}
QT_PREFIX=$(sed -n 's/^TARVIK_WINDOWS_QT:[A-Z]*=//p' "$WINDOWS_BUILD/CMakeCache.txt")
export TARVIK_WINEPREFIX=${TARVIK_WINEPREFIX:-$PWD/$WINDOWS_BUILD/wineprefix}
LINUX_TOOL=$PWD/$LINUX_BUILD/tarvik-check
WINE_RUN=$PWD/scripts/windows/wine-run.sh
ZIP=$(ls "$WINDOWS_BUILD"/tarvik-*-windows-x64.zip | tail -n 1)

WORK=$(mktemp -d)
trap 'WINEPREFIX="$WORK/prefix" wineserver -k 2>/dev/null || true; rm -rf "$WORK"' EXIT
python3 scripts/windows/compare-projects.py data/examples/house.TVD "$WORK/projects" > "$WORK/names"
mkdir -p "$WORK/linux" "$WORK/windows"
unzip -q "$ZIP" -d "$WORK/zip"
WINDOWS_TOOL=$(echo "$WORK"/zip/tarvik-*-windows-x64/tarvik-check.exe)
(export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
 wineboot --init > /dev/null 2>&1 || true; wineserver --wait || true)

linux() { (cd "$WORK/linux" && QT_QPA_PLATFORM=offscreen "$LINUX_TOOL" "$@"); }
windows() {
  (cd "$WORK/windows" && WINEPREFIX="$WORK/prefix" WINEDEBUG=-all LC_ALL=C.UTF-8 \
     wine "$WINDOWS_TOOL" "$@")
}

compared=0
failed=0
same() { # NAME FILE_A FILE_B
  compared=$((compared + 1))
  if cmp -s "$2" "$3"; then
    echo "same: $1"
  else
    failed=$((failed + 1))
    echo "DIFFERENT: $1"
    diff <(od -c "$2") <(od -c "$3") | head -n 20 || true
  fi
}

# The code page 932 tables, from ICU on Linux and the system's converter on
# Windows.
"$PWD/$LINUX_BUILD/tests/tarvik_cp932table" > "$WORK/linux.table"
"$WINE_RUN" "$QT_PREFIX" "$PWD/$WINDOWS_BUILD/tests/tarvik_cp932table.exe" > "$WORK/windows.table"
same "code page 932 tables ($(wc -l < "$WORK/linux.table") codes)" "$WORK/linux.table" "$WORK/windows.table"

while IFS= read -r name; do
  for side in linux windows; do
    cp "$WORK/projects/$name" "$WORK/$side/$name"
  done
  for run in verdicts "--checklist" "--json" "--encoding cp932 --checklist" "--no-calc --json"; do
    key=$(echo "$run" | tr -c 'a-z0-9' '_')
    options=()
    [ "$run" = verdicts ] || read -r -a options <<< "$run"
    set +e
    linux "${options[@]}" "$name" > "$WORK/l.out" 2> "$WORK/l.err"
    echo "status $?" >> "$WORK/l.err"
    windows "${options[@]}" "$name" > "$WORK/w.out" 2> "$WORK/w.err"
    echo "status $?" >> "$WORK/w.err"
    set -e
    same "$name $run (output)" "$WORK/l.out" "$WORK/w.out"
    same "$name $run (errors and status)" "$WORK/l.err" "$WORK/w.err"
  done

  # The pages as PDFs: the same words on the same number of pages.
  linux --pdf page.pdf --report report.pdf "$name" > /dev/null 2>&1 || true
  windows --pdf page.pdf --report report.pdf "$name" > /dev/null 2>&1 || true
  for pdf in page.pdf report.pdf; do
    for side in linux windows; do
      # The characters in the order they were drawn: where pdftotext sees a
      # gap between two characters follows the font engine's metrics, which
      # differ a little between the systems.
      pdftotext -raw "$WORK/$side/$pdf" - | tr -d ' \n\f' > "$WORK/$side.txt"
      pdfinfo "$WORK/$side/$pdf" | grep -E '^(Title|Pages|Page size):' > "$WORK/$side.info"
    done
    same "$name $pdf (text)" "$WORK/linux.txt" "$WORK/windows.txt"
    same "$name $pdf (title, pages, size)" "$WORK/linux.info" "$WORK/windows.info"
  done

  # Stored back under the new rule: the same bytes.
  linux --rule 2025 --lw2 30 --lw1 40 --write "$name" > /dev/null 2>&1 || true
  windows --rule 2025 --lw2 30 --lw1 40 --write "$name" > /dev/null 2>&1 || true
  same "$name --write" "$WORK/linux/$name" "$WORK/windows/$name"
done < "$WORK/names"

echo "$((compared - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
