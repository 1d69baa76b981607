#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and runs each for a short, bounded time
# from its committed seed corpus, all at once. Fails when any target reports a crash, a
# sanitizer finding, a broken property, a leak or a hang; the input that did it is kept.
# Usage: scripts/fuzz.sh [seconds per target]   (default: 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build/fuzz
targets=(fuzz_mpr_load fuzz_asm_load fuzz_translate fuzz_str_to_int fuzz_headless_run)

scripts/setup.sh --test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DMRT_FUZZ=ON -DMRT_SANITIZE=ON -DMRT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The fuzzers add what they find to their corpus: they work on copies, so the committed
# seeds stay as they are.
work=$(mktemp -d "${TMPDIR:-/tmp}/mrt-fuzz.XXXXXX")
# The targets save files and wait for them to reach the disk; a memory file system keeps
# that quick.
if [[ -d /dev/shm && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for target in "${targets[@]}"; do
    mkdir -p "$work/$target/corpus" "$work/$target/found"
    cp fuzz/corpus/"$target"/* "$work/$target/corpus/"
    (
        cd "$work/$target"
        status=0
        "$OLDPWD/$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
            -timeout=10 -print_final_stats=1 -artifact_prefix=found/ corpus \
            >log.txt 2>&1 || status=$?
        echo "$status" >status
    ) &
done
wait

failed=0
for target in "${targets[@]}"; do
    dir="$work/$target"
    status=$(cat "$dir/status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt" | tail -n 1)
    seeds=$(find "fuzz/corpus/$target" -type f | wc -l)
    corpus=$(find "$dir/corpus" -type f | wc -l)
    if [[ "$status" -eq 0 ]] && ! grep -q -e '^SUMMARY: ' -e 'runtime error:' "$dir/log.txt"; then
        echo "$target: ${runs:-?} executions in ${seconds} s, corpus ${seeds} -> ${corpus} inputs"
    else
        failed=1
        echo "$target: FAILED (exit status $status) after ${runs:-?} executions"
        grep -e 'property violated' -e 'ERROR:' -e 'runtime error:' -e '^SUMMARY: ' \
            "$dir/log.txt" | head -n 5 | sed 's/^/    /'
        for found in "$dir"/found/*; do
            [[ -e "$found" ]] && echo "    input kept: $found (replay: $build/fuzz/$target $found)"
        done
        echo "    log: $dir/log.txt"
    fi
done
if [[ "$failed" -eq 0 ]]; then
    rm -rf "$work"
fi
exit "$failed"
