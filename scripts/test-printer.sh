#!/usr/bin/env bash
# A private CUPS server for the tests, with one PDF printer as its default.
#
#   test-printer.sh start [DIR]   start cupsd and add the printer "tarvik-pdf"
#   test-printer.sh stop  [DIR]   stop that cupsd
#   test-printer.sh env   [DIR]   print the variables a test needs
#
# Everything lives in DIR (default /tmp/tarvik-cups-$UID): configuration,
# spool, logs, the server's socket DIR/cups.sock and the printed documents in
# DIR/out, one "<job title>-<job id>.pdf" per job. The server listens only on
# that socket, so a system cupsd is neither used nor disturbed. Point a
# program at it with CUPS_SERVER=DIR/cups.sock; the tests also read
# TARVIK_PDF_DIR=DIR/out.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
ACTION="${1:-}"
DIR="${2:-/tmp/tarvik-cups-$(id -u)}"
SOCKET="$DIR/cups.sock"
QUEUE="tarvik-pdf"

die() { echo "test-printer: $*" >&2; exit 1; }

running() {
  [ -f "$DIR/cupsd.pid" ] && kill -0 "$(cat "$DIR/cupsd.pid")" 2>/dev/null
}

stop() {
  if running; then
    local pid
    pid="$(cat "$DIR/cupsd.pid")"
    kill "$pid"
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$DIR/cupsd.pid"
}

write_config() {
  local user group system_group
  user="$(id -un)"
  group="$(id -gn)"
  system_group="$group"
  if [ "$(id -u)" -eq 0 ]; then
    # Filters and backends run as lp; the administrators are root's group.
    user=lp
    group=lp
    system_group=root
  fi
  cat >"$DIR/conf/cups-files.conf" <<CONF
User $user
Group $group
SystemGroup $system_group
ServerRoot $DIR/conf
ServerBin $DIR/bin
StateDir $DIR/state
CacheDir $DIR/cache
RequestRoot $DIR/spool
TempDir $DIR/spool/tmp
AccessLog $DIR/log/access_log
ErrorLog $DIR/log/error_log
PageLog $DIR/log/page_log
Printcap $DIR/printcap
FileDevice No
CONF
  cat >"$DIR/conf/cupsd.conf" <<CONF
Listen $SOCKET
Browsing Off
BrowseLocalProtocols none
WebInterface No
LogLevel info
DefaultAuthType None
MaxJobs 0
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
}

# ServerBin: the system's filters and backends plus the test printer's one.
make_server_bin() {
  local sys=/usr/lib/cups
  rm -rf "$DIR/bin"
  mkdir -p "$DIR/bin/backend"
  for sub in "$sys"/*; do
    [ "$(basename "$sub")" = backend ] && continue
    ln -s "$sub" "$DIR/bin/$(basename "$sub")"
  done
  cp "$HERE/test-printer/tarvikpdf" "$DIR/bin/backend/tarvikpdf"
  chmod 755 "$DIR/bin/backend/tarvikpdf"
}

start() {
  command -v cupsd >/dev/null || die "cupsd is not installed (run scripts/bootstrap.sh)"
  stop
  rm -rf "$DIR"
  mkdir -p "$DIR"/{conf/ppd,state,cache,spool/tmp,log,out}
  chmod 755 "$DIR"
  # The backend may run as another user (lp): it must reach and write out/.
  chmod 1777 "$DIR/out"
  write_config
  make_server_bin
  setsid cupsd -f -c "$DIR/conf/cupsd.conf" -s "$DIR/conf/cups-files.conf" \
    </dev/null >"$DIR/log/cupsd.out" 2>&1 &
  echo $! >"$DIR/cupsd.pid"
  for _ in $(seq 200); do
    if lpstat -h "$SOCKET" -r 2>/dev/null | grep -q "is running"; then break; fi
    running || { cat "$DIR/log/cupsd.out" "$DIR/log/error_log" 2>/dev/null >&2; die "cupsd did not start"; }
    sleep 0.05
  done
  lpstat -h "$SOCKET" -r 2>/dev/null | grep -q "is running" || die "cupsd does not answer on $SOCKET"
  lpadmin -h "$SOCKET" -p "$QUEUE" -E -v "tarvikpdf:$DIR/out" \
    -P "$HERE/test-printer/tarvik-test.ppd" -D "Tarvik test PDF printer" \
    2> >(grep -v "drivers are deprecated" >&2)
  lpadmin -h "$SOCKET" -d "$QUEUE"
  lpstat -h "$SOCKET" -d | grep -q "$QUEUE" || die "the test printer is not the default"
  env_lines
}

env_lines() {
  echo "CUPS_SERVER=$SOCKET"
  echo "TARVIK_PDF_DIR=$DIR/out"
}

case "$ACTION" in
  start) start ;;
  stop) stop ;;
  env) env_lines ;;
  *) echo "usage: $0 start|stop|env [DIR]" >&2; exit 2 ;;
esac
