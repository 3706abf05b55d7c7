#!/bin/sh
# Instructions per PxTransport call (valgrind's callgrind) of the fluids with
# special correlations beside nitrogen, over the same grid of reduced states:
# the instructions of 2N calls less those of N calls, over N, so that the
# one-time work of a fluid (reading its correlations, the first evaluations of
# its reference isotherm) is left out.
#   tools/bench/praxol/transport_counts.sh [build/bin] [N]
set -eu
bin=${1:-build/bin}
calls=${2:-1000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
instructions() {
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect=measuredCalls \
    --callgrind-out-file="$out/cg" "$bin/praxol_transport_calls" "$1" "$2" "$3" "$4" >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$out/cg"
}
count() {
  a=$(instructions "$1" "$2" "$3" "$calls")
  b=$(instructions "$1" "$2" "$3" $((2 * calls)))
  echo $(((b - a) / calls))
}
base=$(count NITROGEN.FLD 126.192 11.1839)
printf '%-14s %12s %8s\n' fluid instr/call ratio
printf '%-14s %12d %8.2f\n' NITROGEN.FLD "$base" 1
for f in "CO2.FLD 304.1282 10.62491" "METHANOL.FLD 512.5 8.520025" "METHANE.FLD 190.564 10.13913" \
         "WATER.FLD 647.096 17.87373"; do
  set -- $f
  n=$(count "$1" "$2" "$3")
  printf '%-14s %12d %8.2f\n' "$1" "$n" "$(echo "$n / $base" | bc -l)"
done
