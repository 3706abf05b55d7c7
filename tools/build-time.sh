#!/usr/bin/env bash
# Times a clean configure, build and test run on a given number of cores,
# without ccache, the way CI does it (benchmarks built, not run).
#
#   tools/build-time.sh [cores] [build folder] [extra cmake arguments...]
#
# The cores are taken with taskset (N cores from FIRST_CORE, 0 by default), so
# the figure is that of an N-core machine as long as nothing else runs on them.
# Extra arguments go to cmake: -DPALISOR_PCH=OFF -DPALISOR_UNITY=OFF
# -DPALISOR_LINKER= -DPALISOR_FULL_DEBUG_INFO=ON -DPALISOR_TEST_OPTIMIZE=
# -DPALISOR_GCC_HEAP_MB=0 -DPALISOR_TEST_PROCESS=TEST times the build
# without its speed-ups, for comparison. Prints the wall
# time of each step and the CPU seconds of the whole run; the CPU figure
# divided by the number of sources gives the cost per source.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${1:-2}
build=${2:-/tmp/palisor-build-time}
shift $(( $# > 2 ? 2 : $# ))

first=${FIRST_CORE:-0}
cpus="$first-$((first + cores - 1))"
export CCACHE_DISABLE=1
export QT_QPA_PLATFORM=offscreen
rm -rf "$build"

now() { date +%s.%N; }
step() {
  local name=$1; shift
  local t0; t0=$(now)
  taskset -c "$cpus" "$@" > "$build.$name.log" 2>&1 || {
    echo "$name failed; see $build.$name.log" >&2; tail -20 "$build.$name.log" >&2; exit 1; }
  printf '%-10s %7.1f s\n' "$name" "$(echo "$(now) - $t0" | bc)"
}

start=$(now)
times_before=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
step configure cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALISOR_BENCHMARKS=ON "$@"
step build cmake --build "$build" --parallel "$cores"
step test ctest --test-dir "$build" --output-on-failure --parallel "$cores" --timeout 600
total=$(echo "$(now) - $start" | bc)

# CPU of every finished child of this shell (user + system, in clock ticks).
ticks=$(getconf CLK_TCK)
cpu=$(awk -v t="$ticks" -v b="$times_before" '{printf "%.0f", ($14+$15+$16+$17-b)/t}' /proc/$$/stat)
# Sources joined in a unity batch count one by one; the precompiled headers
# are not sources.
sources=$(python3 - "$build/compile_commands.json" <<'PY'
import json, re, sys
count = 0
for entry in json.load(open(sys.argv[1])):
    name = entry["file"]
    if name.endswith("cmake_pch.hxx.cxx"):  # the precompiled headers
        continue
    if re.search(r"/Unity/unity_\d+_cxx\.cxx$", name):
        count += sum(1 for line in open(name) if line.startswith("#include"))
    else:
        count += 1
print(count)
PY
)
printf '%-10s %7.1f s on %d cores\n' total "$total" "$cores"
printf 'cpu        %7d s for %d compiled sources (%.2f s each, tests and linking included)\n' \
  "$cpu" "$sources" "$(echo "$cpu / $sources" | bc -l)"
