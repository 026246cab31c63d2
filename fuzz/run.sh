#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (address and undefined-behaviour sanitizers) in
# build-fuzz/ and runs one of them, or all in turn, for the given number of seconds each.
#   fuzz/run.sh NAME|all [SECONDS]     NAME: project ini language catalogue xlsx xls paradox pack
#   fuzz/run.sh smoke                  every harness once over each file of its seed corpus
# Each harness starts from its seed corpus (fuzz/corpus/NAME) and grows a working corpus in
# build-fuzz/fuzz/corpus-NAME; inputs that crash, hang or leak are kept in build-fuzz/fuzz/found-NAME/.
# The smoke run is part of `./quorvik check`: a harness that no longer builds, or a seed (the
# reproducers of faults found before among them) that crashes, hangs or leaks again, fails it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
all=(project ini language catalogue xlsx xls paradox pack)
which="${1:-}"
seconds="${2:-60}"
case "$which" in
  all|smoke) names=("${all[@]}") ;;
  project|ini|language|catalogue|xlsx|xls|paradox|pack) names=("$which") ;;
  *) echo "Usage: fuzz/run.sh NAME|all [SECONDS] | smoke   (NAME: ${all[*]})" >&2; exit 2 ;;
esac
command -v clang++ >/dev/null || { echo "fuzz/run.sh needs clang (apt-get install clang)" >&2; exit 2; }

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVIK_FUZZ=ON -DQUORVIK_BUILD_TESTS=OFF -DQUORVIK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j 2 --target "${names[@]/#/fuzz_}"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp:print_suppressions=0"
status=0

if [ "$which" = smoke ]; then
  mkdir -p "$build/fuzz"
  for name in "${names[@]}"; do
    seeds=("$root/fuzz/corpus/$name"/*)
    log="$build/fuzz/smoke-$name.log"
    # Files given by name are run once each, in order; a seed over the time limit is a hang.
    if "$build/fuzz/fuzz_$name" -timeout=60 -rss_limit_mb=2048 "${seeds[@]}" >"$log" 2>&1; then
      echo "== fuzz_$name: ${#seeds[@]} seeds clean"
    else
      status=1
      echo "== fuzz_$name: a seed fails; see $log"
      grep -E '^Running: |ERROR|SUMMARY|runtime error' "$log" | tail -n 6 || true
    fi
  done
  exit "$status"
fi

for name in "${names[@]}"; do
  corpus="$build/fuzz/corpus-$name"
  found="$build/fuzz/found-$name"
  mkdir -p "$corpus" "$found"
  log="$build/fuzz/$name.log"
  echo "== fuzz_$name for ${seconds} s"
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$found/" "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log" || tail -n 3 "$log"
  else
    status=1
    echo "fuzz_$name found a fault; see $log and $found/"
    grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -n 5 || true
  fi
done
exit "$status"
