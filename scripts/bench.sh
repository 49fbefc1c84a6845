#!/usr/bin/env bash
# Builds the program as released and runs the search benchmark over bench/puzzles/hard.txt.
# Arguments go to the benchmark: --runs N, --puzzles FILE, --max-solutions N, --load N.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/release --parallel "$(nproc)" --target bench_search
exec build/release/bench/bench_search "$@"
