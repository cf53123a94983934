#!/usr/bin/env bash
# Runs the speed figures on one pinned core (QUELVAR_CORE, default 3) in one go, beside the RSA-2048
# signatures OpenSSL makes alone on that core, so that documents per second can be read against
# the limit of the same run. The eight-thread signing cases run unpinned on eight cores.
#   bash bench/run_pinned.sh [build folder]
set -euo pipefail
build=${1:-build}
core=${QUELVAR_CORE:-3}
pin=(taskset -c "$core")
echo "== load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== openssl speed rsa2048 (core $core)"
"${pin[@]}" openssl speed -seconds 5 rsa2048 2>/dev/null | tail -2
echo "== signing, one thread"
"${pin[@]}" "$build/bench/quelvar_bench_nfe_sign" --benchmark_filter='FracaoDoLimiteRsa|RsaSha1|/threads:1$'
echo "== signing, eight threads"
"$build/bench/quelvar_bench_nfe_sign" --benchmark_filter='/threads:8$'
echo "== NF-e component: NFC-e of ten items generated and signed, with and without the schema check"
"${pin[@]}" "$build/bench/quelvar_bench_nfe_component"
echo "== writer"
"${pin[@]}" "$build/bench/quelvar_bench_nfe_writer"
echo "== boleto returns of 100,000 titles, against cutting the same file into lines"
"${pin[@]}" "$build/bench/quelvar_bench_boleto_retorno"
echo "== sale through the row models, first start"
"${pin[@]}" "$build/bench/quelvar_bench_core"
echo "== invoice F12 against the bare inserts of its rows (razao_inserts)"
"${pin[@]}" "$build/bench/quelvar_bench_nf_grava" --benchmark_filter='GravaNF|Inserts'
echo "== counter closing with the local authority (two cores: the program and its authority)"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} taskset -c "$core,$((core + 1))" "$build/bench/quelvar_bench_pdv_fechamento"
echo "== sixteen counters on one server, beside a model for each (unpinned: sixteen processes and the server)"
"$build/bench/quelvar_bench_pdv_concorrente"
echo "== load: $(cut -d' ' -f1-3 /proc/loadavg)"
