#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz) with clang and runs each for a set time, several at
# once.
#
#   tests/fuzz/run-fuzzers.sh [seconds] [harness ...]
#   FUZZ_BUILD=build-fuzz JOBS=2 tests/fuzz/run-fuzzers.sh 600 rtf_reader
#
# The harnesses are built from the whole project configured with VELORIN_FUZZ (clang, every
# library instrumented), so they link the program's own libraries. Before a harness fuzzes,
# every input of its seed corpus (tests/fuzz/corpus/<name>) and every earlier finding kept in
# tests/fuzz/findings/<name>-* is run through it once; one that breaks it is a failure.
#
# Each harness then starts from a working corpus in <work>/corpus/<name>, which the seed corpus
# is copied into; the inputs the fuzzer adds stay there and never land in the repository. An
# input that breaks an invariant or trips a sanitizer is saved in <work>/artifacts/<name>/, the
# whole output in <work>/logs/. <work> is $FUZZ_BUILD itself, whose corpus grows from run to
# run; with FUZZ_CHECK=1 (make fuzz-check, CI) it is $FUZZ_BUILD/check, emptied first, so that
# the run starts from the repository's seeds alone.
#
# FUZZ_PARALLEL harnesses run at once (default: the number of cores), each for the whole time.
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
parallel="${FUZZ_PARALLEL:-$(nproc)}"
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(int_conversion float_conversion ini_loader rtf_reader gamma_filter spectrum_reader binary_spectrum_reader)

# A tree left by the harnesses' former project of their own (tests/fuzz as its source) is
# configured anew from the top of the tree.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELORIN_FUZZ=ON >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
started_build=$(date +%s)
cmake --build "$build" -j "$jobs" --target velorin-fuzzers || exit 1
echo "built the harnesses in $(($(date +%s) - started_build)) s"

work="$build"
if [ "${FUZZ_CHECK:-0}" = 1 ]; then
    work="$build/check"
    rm -rf "$work"
fi
mkdir -p "$work/logs"
summary="$work/logs/summary.txt"

# replay <name> <file>: the input run through the harness once; false when it breaks it.
replay() {
    local name="$1" input="$2"
    local log="$work/logs/$name-replay.log"
    if ! "$build/fuzz-$name" -timeout=10 -rss_limit_mb=2048 "$input" >"$log" 2>&1; then
        echo "$name: $input breaks the harness"
        grep -E '^\*\*\* |ERROR|SUMMARY' "$log" | head -4
        return 1
    fi
}

# run_harness <name>: the replays, then the fuzzing; what failed is written to <name>.failed.
run_harness() {
    local name="$1"
    local corpus="$work/corpus/$name" artifacts="$work/artifacts/$name" log="$work/logs/$name.log"
    local failed="$work/logs/$name.failed"
    : >"$failed"
    mkdir -p "$corpus" "$artifacts"
    local input
    for input in "$here/corpus/$name/"* "$here/findings/$name"-*; do
        [ -e "$input" ] || continue
        replay "$name" "$input" || echo "$name:$(basename "$input")" >>"$failed"
    done
    cp "$here/corpus/$name/"* "$corpus/"
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                   -artifact_prefix="$artifacts/")
    [ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
    [ "${FUZZ_KEEP_GOING:-0}" = 1 ] && options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    local before started status elapsed runs size found
    before=$(ls "$artifacts" | sort)
    started=$(date +%s)
    "$build/fuzz-$name" "${options[@]}" "$corpus" >"$log" 2>&1
    status=$?
    elapsed=$(($(date +%s) - started))
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    # Fork mode prints no final statistics; its progress lines "#<runs>: cov: ..." do.
    [ -z "$runs" ] && runs=$(grep -oE '^#[0-9]+:' "$log" | tail -1 | tr -d '#:')
    size=$(ls "$corpus" | wc -l)
    found=$(comm -13 <(echo "$before") <(ls "$artifacts" | sort) | grep -c .)
    echo "$(date -u +%FT%TZ) $name seconds=$elapsed executions=${runs:-?} corpus=$size status=$status new_findings=$found" |
        tee -a "$summary"
    if [ $status -ne 0 ] || [ "$found" -ne 0 ]; then
        echo "$name" >>"$failed"
        grep -E '^\*\*\*|ERROR|SUMMARY|Test unit written' "$log" | head -20
    fi
}

echo "fuzzing ${#harnesses[@]} harnesses for $seconds s each, $parallel at a time, in $work"
started_all=$(date +%s)
for name in "${harnesses[@]}"; do
    [ -x "$build/fuzz-$name" ] || { echo "no harness fuzz-$name in $build" >&2; exit 1; }
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n
    done
    run_harness "$name" &
done
wait
echo "fuzzed in $(($(date +%s) - started_all)) s"

failed=()
for name in "${harnesses[@]}"; do
    while read -r what; do
        failed+=("$what")
    done <"$work/logs/$name.failed"
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Findings in: ${failed[*]} (inputs in $work/artifacts/, logs in $work/logs/)"
    exit 1
fi
echo "no findings"
