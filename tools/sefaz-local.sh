#!/usr/bin/env bash
# Starts and stops the local homologation authority (build/app/quelvar-sefaz) as the run command does.
#
#   bash tools/sefaz-local.sh start [FOLDER]   starts it on a free port of 127.0.0.1 and waits until it
#                                              has written its service table; prints "PID PORT" and
#                                              nothing else (a failed attempt on a taken port is noted
#                                              in FOLDER/sefaz.out)
#   bash tools/sefaz-local.sh stop [FOLDER]    stops the one started there (SIGTERM to its pid) and
#                                              waits for it to end
#
# FOLDER defaults to the one the program's settings name, HomologacaoLocal beside the program
# (build/app/, or QUELVAR_BUILD_DIR/app/). The NFC-e QR codes are checked with the CSC
# QUELVAR_SEFAZ_CSC ("ID:CODE", the demonstration's unless given). Its messages go to
# FOLDER/sefaz.out, its exchanges to FOLDER/sefaz.log.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUELVAR_BUILD_DIR:-$top/build}
# The folder the program's settings name ([HOMOLOGACAO_LOCAL] PASTA of morvconfig.ini, relative to the
# program's folder), HomologacaoLocal before the first start has written it.
setting=$(awk -F= 'tolower($0) ~ /^\[/ { s = tolower($0) } s ~ /^\[homologacao_local\]/ && toupper($1) ~ /^ *PASTA *$/ \
  { sub(/^[^=]*=/, ""); gsub(/\r|^ +| +$/, ""); print; exit }' "$dir/app/morvconfig.ini" 2>/dev/null | tr '\\' /) || true
setting=${setting:-HomologacaoLocal}
[[ "$setting" == /* ]] || setting=$dir/app/$setting
folder=${2:-$setting}
[[ "${1:-}" != start ]] || mkdir -p "$folder"
[[ ! -d "$folder" ]] || folder=$(cd "$folder" && pwd)
csc=${QUELVAR_SEFAZ_CSC:-000001:QUELVARDEMOHOMOLOGACAO00000000000001}
program=$dir/app/quelvar-sefaz
pidfile=$folder/sefaz.pid

# The pid of the authority started in the folder, when it still runs ("" otherwise): a pid file left
# by a run that ended badly may name another program by now.
running() {
  local pid
  pid=$(cat "$pidfile" 2>/dev/null) || return 0
  [[ "$pid" =~ ^[0-9]+$ ]] || return 0
  local cmd
  cmd=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || return 0
  if [[ "$cmd" == *quelvar-sefaz*" --pasta $folder "* ]]; then echo "$pid"; fi
}

stop() {
  local pid
  pid=$(running)
  if [[ -n "$pid" ]]; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$pidfile" "$folder/DEDiVAzServicos.ini"
}

start() {
  # Whatever a previous run left is not reused: its authority is stopped, its table removed.
  stop
  local attempt port pid
  for attempt in 1 2 3 4 5; do
    # A port nothing answers on now; another program may still take it first, and then the
    # authority fails to start and the next attempt takes another.
    port=$((20000 + RANDOM % 40000))
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then continue; fi
    "$program" --porta "$port" --pasta "$folder" --csc "$csc" >>"$folder/sefaz.out" 2>&1 &
    pid=$!
    echo "$pid" >"$pidfile"
    for _ in $(seq 100); do
      if [[ -f "$folder/DEDiVAzServicos.ini" ]]; then
        echo "$pid $port"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -f "$pidfile"
    # Noted in its own messages, not printed: a caller reads the pid of the start from the output,
    # and an attempt that failed before it must not hide it (the authority would outlive the caller).
    echo "quelvar-sefaz did not start on port $port (attempt $attempt)" >>"$folder/sefaz.out"
  done
  echo "quelvar-sefaz did not start after 5 attempts, see $folder/sefaz.out" >&2
  return 1
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop [FOLDER]" >&2; exit 2 ;;
esac
