#!/bin/bash
# 10^6 random states (T uniform 273.16-1273 K, P log-uniform 0.1-1000 MPa,
# fixed seed) through `varnel-diz-cli properties` into a file: wall time,
# peak memory, and the wall time per row against the floor of one
# out-of-line exp()+log() pair measured in the same run.
# Usage: bash bench/batch_million.sh [build directory] [rows]
set -euo pipefail
build=${1:-build}
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$rows" 'BEGIN { srand(20240611); print "T_K,P_MPa";
    for (i = 0; i < n; i++) printf "%.6f,%.6g\n", 273.16 + rand() * (1273 - 273.16), exp(log(0.1) + rand() * log(10000)) }' \
    > "$work/states.csv"

floor_ns=$("$build/procedures_bench" --benchmark_filter=BM_Floor_ExpLogPair --benchmark_format=json 2>/dev/null \
    | awk -F: '/"floor_ns"/ { gsub(/[ ,]/, "", $2); print $2; exit }')

start=$(date +%s.%N)
/usr/bin/time -f "%M %U %S" -o "$work/rss" "$build/varnel-diz-cli" properties "$work/states.csv" -o "$work/out.csv" || true   # exit 1: some rows have no result (Cv < 0 in the compressed liquid)
end=$(date +%s.%N)
lines=$(($(wc -l < "$work/out.csv") - 1))
awk -v s="$start" -v e="$end" -v n="$rows" -v f="$floor_ns" -v res="$(tail -n 1 "$work/rss")" -v lines="$lines" 'BEGIN {
    split(res, r, " "); wall = e - s; cpu = r[2] + r[3]
    printf "rows %d (written %d), wall %.2f s, processor time %.2f s (user + system, all threads), peak memory %.0f MiB\n", n, lines, wall, cpu, r[1] / 1024
    printf "processor time per row %.0f ns = %.0f floors; on 2 free cores about %.2f s wall\n", cpu / n * 1e9, cpu / n * 1e9 / f, cpu / 2
    printf "floor (exp+log pair) %.1f ns; wall per row %.0f ns = %.0f floors\n", f, wall / n * 1e9, wall / n * 1e9 / f }'
