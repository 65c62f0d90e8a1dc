#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz) with clang and runs each in turn for a set time.
#
#   tests/fuzz/run-fuzzers.sh [seconds] [harness ...]
#   FUZZ_BUILD=build-fuzz JOBS=2 tests/fuzz/run-fuzzers.sh 600 rtf_reader
#
# Each harness starts from a working corpus in $FUZZ_BUILD/corpus/<name>, which the seed corpus
# of the repository (tests/fuzz/corpus/<name>) is copied into; the inputs the fuzzer adds stay
# there and never land in the repository. An input that breaks an invariant or trips a
# sanitizer is saved in $FUZZ_BUILD/artifacts/<name>/, the whole output in $FUZZ_BUILD/logs/.
# Earlier findings kept in tests/fuzz/findings/ are replayed before each harness runs.
# The exit status is non-zero when any harness found something. With FUZZ_KEEP_GOING=1 each
# harness runs in libFuzzer's fork mode and carries on after a finding for its whole time, so
# that one known fault does not cut a long run short; every finding is still saved and counted.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
shift || true
build="${FUZZ_BUILD:-build-fuzz}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
jobs="${JOBS:-2}"
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(int_conversion float_conversion ini_loader rtf_reader gamma_filter spectrum_reader binary_spectrum_reader)

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j "$jobs" || exit 1

failed=()
summary="$build/logs/summary.txt"
mkdir -p "$build/logs"
for name in "${harnesses[@]}"; do
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    log="$build/logs/$name.log"
    mkdir -p "$corpus" "$artifacts"
    cp "$here/corpus/$name/"* "$corpus/"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$artifacts/")
    [ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
    [ "${FUZZ_KEEP_GOING:-0}" = 1 ] && options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    before=$(ls "$artifacts" | sort)
    # Inputs that once broke this harness (tests/fuzz/findings/<name>-*) are replayed first;
    # one that still breaks it counts as a finding.
    for known in "$here/findings/$name"-*; do
        [ -e "$known" ] || continue
        if ! "$build/fuzz-$name" "$known" >"$build/logs/$name-replay.log" 2>&1; then
            echo "still broken: $known"
            grep -E '^\*\*\* ' "$build/logs/$name-replay.log" | head -2
            failed+=("$name:$(basename "$known")")
        fi
    done
    echo "== $name: $seconds s, corpus $corpus"
    started=$(date +%s)
    "$build/fuzz-$name" "${options[@]}" "$corpus" >"$log" 2>&1
    status=$?
    elapsed=$(( $(date +%s) - started ))
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    # Fork mode prints no final statistics; its progress lines "#<runs>: cov: ..." do.
    [ -z "$runs" ] && runs=$(grep -oE '^#[0-9]+:' "$log" | tail -1 | tr -d '#:')
    size=$(ls "$corpus" | wc -l)
    found=$(comm -13 <(echo "$before") <(ls "$artifacts" | sort) | grep -c .)
    line="$(date -u +%FT%TZ) $name seconds=$elapsed executions=${runs:-?} corpus=$size status=$status new_findings=$found"
    echo "$line" | tee -a "$summary"
    if [ $status -ne 0 ] || [ "$found" -ne 0 ]; then
        failed+=("$name")
        grep -E '^\*\*\*|ERROR|SUMMARY|Test unit written' "$log" | head -20
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Findings in: ${failed[*]} (inputs in $build/artifacts/, logs in $build/logs/)"
    exit 1
fi
