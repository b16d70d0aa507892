#!/usr/bin/env bash
# Installs the Debian package (BUILD/tarvik_*_amd64.deb, made by `make package`)
# into a fresh Debian 12 root and runs the installed programs there:
# tarvik-check --version, a check of the example project the package ships,
# its checklist page as PDF, tarvik --help and the window on the offscreen
# platform.
#
#   bash scripts/package-check.sh [BUILD]      (default: build)
#
# The root is made once with debootstrap from the Debian mirror this machine's
# apt uses (or TARVIK_DEBIAN_MIRROR) and kept as a tar file under
# BUILD/package-check/, with the package lists and the packages downloaded
# for the installs, so a rerun starts from a fresh copy and downloads little.
# TARVIK_KEEP_ROOT=1 keeps the used copy (BUILD/package-check/root) for a
# look after the check. Needs root (sudo otherwise).
set -euo pipefail

BUILD="${1:-build}"
cd "$(dirname "$0")/.."
BUILD="$(cd "$BUILD" && pwd)"

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=TARVIK_DEBIAN_MIRROR,http_proxy,https_proxy bash "$0" "$BUILD"
fi

fail() {
  echo "package-check: $*" >&2
  exit 1
}

DEB="$(ls -t "$BUILD"/tarvik_*_amd64.deb 2>/dev/null | head -n 1 || true)"
[ -n "$DEB" ] || fail "no $BUILD/tarvik_*_amd64.deb: run 'make package' first"
VERSION="$(dpkg-deb --field "$DEB" Version)"

# The mirror of Debian 12 that apt on this machine uses: the first source of
# the suite bookworm, in the one-line or the deb822 form.
debian_mirror() {
  if [ -n "${TARVIK_DEBIAN_MIRROR:-}" ]; then
    echo "$TARVIK_DEBIAN_MIRROR"
    return
  fi
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" {
           i = 2
           if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           if ($(i + 1) == "bookworm") { print $i; exit }
         }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'function flush() {
           if (deb && uris != "" && (" " suites " ") ~ / bookworm /) { split(uris, u, " "); print u[1]; found = 1 }
           deb = 0; uris = ""; suites = ""
         }
         /^[ \t]*$/ { flush(); if (found) exit; next }
         /^Types:/ { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
         /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
         /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
         END { if (!found) flush() }' "$file"
  done
}

CACHE="$BUILD/package-check"
PRISTINE="$CACHE/debian12.tar"
ARCHIVES="$CACHE/archives"
ROOT="$CACHE/root"
mkdir -p "$CACHE" "$ARCHIVES"

# Removes the used copy of the root. A run that was killed may have left
# /proc or /dev mounted in it: unmount them first, and never let the removal
# cross into another file system.
remove_root() {
  local mountpoint
  while read -r mountpoint; do
    umount "$mountpoint" 2>/dev/null || umount -l "$mountpoint"
  done < <(awk -v root="$ROOT/" 'index($2 "/", root) == 1 { print $2 }' /proc/mounts | sort -r)
  rm -rf --one-file-system "$ROOT"
}

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  # The copy is thrown away; the pristine root stays for the next run.
  if [ -d "$ROOT" ] && [ -z "${TARVIK_KEEP_ROOT:-}" ]; then remove_root || true; fi
}
trap cleanup EXIT

in_root() {
  chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive ${http_proxy:+http_proxy=$http_proxy} "$@"
}

if [ ! -f "$PRISTINE" ]; then
  MIRROR="$(debian_mirror | head -n 1)"
  [ -n "$MIRROR" ] || fail "no Debian 12 (bookworm) source in /etc/apt: set TARVIK_DEBIAN_MIRROR"
  echo "package-check: making a Debian 12 root from $MIRROR (once)"
  rm -rf "$CACHE/bootstrap"
  debootstrap --variant=minbase bookworm "$CACHE/bootstrap" "$MIRROR" >"$CACHE/debootstrap.log" 2>&1 ||
    { tail -n 20 "$CACHE/debootstrap.log" >&2; fail "debootstrap failed (log: $CACHE/debootstrap.log)"; }
  chroot "$CACHE/bootstrap" apt-get clean
  tar -C "$CACHE/bootstrap" -cf "$PRISTINE.part" .
  mv "$PRISTINE.part" "$PRISTINE"
  rm -rf "$CACHE/bootstrap"
fi

# A fresh copy of the root for every check.
remove_root
mkdir -p "$ROOT"
tar -C "$ROOT" -xf "$PRISTINE"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true
# A root thrown away after the check needs no sync after every file.
echo force-unsafe-io >"$ROOT/etc/dpkg/dpkg.cfg.d/tarvik-check-unsafe-io"
for dir in proc dev; do
  if [ "$dir" = proc ]; then mount -t proc proc "$ROOT/proc"; else mount --bind /dev "$ROOT/dev"; fi
  mounted+=("$ROOT/$dir")
done
cp "$ARCHIVES"/*.deb "$ROOT/var/cache/apt/archives/" 2>/dev/null || true
if [ -d "$CACHE/lists" ]; then cp -a "$CACHE/lists/." "$ROOT/var/lib/apt/lists/"; fi
cp "$DEB" "$ROOT/tmp/tarvik.deb"

echo "package-check: installing $(basename "$DEB") into a fresh Debian 12 root"
in_root apt-get update -qq
rm -rf "$CACHE/lists" && cp -a "$ROOT/var/lib/apt/lists" "$CACHE/lists"
in_root apt-get install -y -qq --no-install-recommends /tmp/tarvik.deb >"$CACHE/install.log" 2>&1 ||
  { tail -n 20 "$CACHE/install.log" >&2; fail "the package does not install (log: $CACHE/install.log)"; }
cp "$ROOT"/var/cache/apt/archives/*.deb "$ARCHIVES/" 2>/dev/null || true

checks=0
check() { # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'package-check: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3" >&2
    exit 1
  fi
  checks=$((checks + 1))
}

# The installed files.
for file in /usr/bin/tarvik /usr/bin/tarvik-check /usr/share/applications/tarvik.desktop \
  /usr/share/icons/hicolor/scalable/apps/tarvik.svg /usr/share/mime/packages/tarvik.xml \
  /usr/share/man/man1/tarvik-check.1.gz /usr/share/man/man1/tarvik.1.gz \
  /usr/share/doc/tarvik/examples/house.TVD; do
  [ -f "$ROOT$file" ] || fail "$file is not installed"
done
check "manual page name line" "tarvik-check \\- check Tarvik project files without a display" \
  "$(zcat "$ROOT/usr/share/man/man1/tarvik-check.1.gz" | sed -n '/^\.SH NAME/{n;p;q}')"

# The command-line tool.
check "tarvik-check --version" "tarvik-check $VERSION" "$(in_root tarvik-check --version)"
set +e
verdicts="$(in_root tarvik-check /usr/share/doc/tarvik/examples/house.TVD)"
status=$?
set -e
check "verdicts of the example project" \
  "２階張り間 ＯＫ
１階張り間 ＯＫ
２階けた行 ＯＫ
１階のけた行長さが足りません" "$verdicts"
check "exit status of a short project" 1 "$status"
set +e
in_root tarvik-check --pdf /tmp/house.pdf /usr/share/doc/tarvik/examples/house.TVD >/dev/null
status=$?
set -e
check "exit status with --pdf" 1 "$status"
check "PDF of the checklist page" "%PDF-" "$(head -c 5 "$ROOT/tmp/house.pdf")"

# The program: its help, and its window on the offscreen platform (every
# library and plug-in it needs came with the package's dependencies).
help="$(in_root env QT_QPA_PLATFORM=offscreen tarvik --help)"
check "tarvik --help" "Usage: tarvik [/c] [FILE.TVD]" "$(head -n 1 <<<"$help")"
mkdir -m 700 -p "$ROOT/tmp/runtime"
shown="$(in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime TARVIK_EXIT_WHEN_SHOWN=1 \
  tarvik /usr/share/doc/tarvik/examples/house.TVD)"
check "tarvik shows its window" "shown" "${shown%% *}"

echo "package-check: $(basename "$DEB") installs on Debian 12 and runs ($checks checks passed)"
