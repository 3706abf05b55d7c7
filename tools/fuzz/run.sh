#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder
# (build-fuzz) and runs each over its seed corpus: a regression run of a few
# seconds, not a fuzzing campaign. Any crash, sanitizer report or leak fails.
#   tools/fuzz/run.sh                  build, then one pass over each corpus
#   FUZZ_SECONDS=60 tools/fuzz/run.sh  build, then fuzz each target that long
#                                      (new inputs go to a scratch folder)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-fuzz
jobs="${FUZZ_JOBS:-$(nproc)}"
seconds="${FUZZ_SECONDS:-0}"
targets=(container string_record resources profile link fluid_files subsets stream style gas calibration dft report_options po_tables gasads formula summary records imports calc_files session data_file
         mix_file fluid_set prefs window_place report_file)

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPALISOR_FUZZ=ON -DPALISOR_TESTS=OFF -DPALISOR_BENCHMARKS=OFF
cmake --build "$build" --parallel "$jobs" --target fuzz_all

export QT_QPA_PLATFORM=offscreen
# What the targets write (their files, the settings the programs keep) goes
# to a folder of this run, removed at its end.
scratch_root=$(mktemp -d)
trap 'rm -rf "$scratch_root"' EXIT
mkdir -p "$scratch_root/config"
export TMPDIR="$scratch_root" XDG_CONFIG_HOME="$scratch_root/config"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
status=0
for t in "${targets[@]}"; do
  # absolute: a target may change its working folder (the program's start-up does)
  corpus="$PWD/tools/fuzz/corpus/$t"
  if [ "$seconds" -gt 0 ]; then
    scratch="$build/fuzz/found/$t"
    mkdir -p "$scratch"
    echo "== fuzz_$t: ${seconds} s"
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$PWD/$build/fuzz/" "$scratch" "$corpus" 2>&1 | tail -n 12 || status=1
  else
    echo "== fuzz_$t: the seed corpus"
    "$build/fuzz/fuzz_$t" -runs=0 -timeout=20 -artifact_prefix="$PWD/$build/fuzz/" "$corpus" 2>&1 | tail -n 3 || status=1
  fi
done
exit $status
