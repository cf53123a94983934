#!/usr/bin/env bash
# Sets up, builds the program and the local homologation authority, starts the authority on a free
# port (tools/sefaz-local.sh), makes the embedded demo database on first use, runs the program and
# stops the authority when the program ends.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
QUELVAR_TARGETS="quelvar quelvar-sefaz" bash "$top/tools/build.sh"
read -r _ port < <(bash "$top/tools/sefaz-local.sh" start)
trap 'bash "$top/tools/sefaz-local.sh" stop' EXIT
if [[ -n "${port:-}" ]]; then
  echo "Homologação local em https://127.0.0.1:$port/ws/"
else
  echo "A homologação local não iniciou: os documentos ficam à espera de envio." >&2
fi
"$top/build/app/quelvar" "$@"
