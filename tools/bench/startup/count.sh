#!/bin/bash
# count.sh <build folder> [picture extension]
# Instructions (callgrind) and peak resident memory of palisor's start-up
# beside the empty MDI programs built in the same folder (startup_empty_qt_mdi,
# the plain toolkit's, the reference; startup_empty_mdi, the same window made
# through the platform layer): each program is
# started offscreen with "--screenshot <file> --screenshot-delay 0" (shown,
# painted, picture saved, quit) in a copy of the complete program folder, with
# its own TMPDIR and XDG_CONFIG_HOME. The first run of each writes what a
# first start writes (profile, default sample, caches); the second is counted,
# a few seconds later, as a start after an earlier one is (a profile written
# in the last two seconds is read again at every access: its time stamp
# cannot yet tell a later change apart).
# The picture's extension picks its encoder: bmp (default, the start-ups
# themselves) or png. Instruction counts do not depend on the machine's load.
# CALLGRIND_ARGS adds options to callgrind's (tools/startup_order asks for
# names left mangled).
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
ext=${2:-bmp}
cmake --build "$build" --target palisor palisor_program_files palisor_adsorptives startup_empty_mdi \
  startup_empty_qt_mdi >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/tmp" "$work/cfg"
for f in "$build"/bin/*; do
  case $(basename "$f") in
    # The build folder's logs are what earlier runs there wrote: a log near
    # its size limit would be cut in the counted start.
    bench_*|*_tests|*_bench|screenshots|praxol|*.LOG) ;;
    *.png) [ "$(basename "$f")" = Bkgnd.png ] && cp -a "$f" "$work/prog/" ;;
    *) cp -a "$f" "$work/prog/" ;;
  esac
done
export QT_QPA_PLATFORM=offscreen TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/cfg"
run() { (cd "$work/prog" && "$@"); }
for prog in startup_empty_qt_mdi startup_empty_mdi palisor; do
  run ./$prog --screenshot "$work/first.$ext" --screenshot-delay 0 >/dev/null 2>&1 || true
  sleep 3
  run valgrind --tool=callgrind --callgrind-out-file="$work/$prog.cg" ${CALLGRIND_ARGS:-} \
    ./$prog --screenshot "$work/shot.$ext" --screenshot-delay 0 >/dev/null 2>"$work/$prog.vg"
  instr=$(grep -E '^summary:' "$work/$prog.cg" | awk '{print $2}')
  mem=""
  for i in 1 2 3; do
    kb=$( { run /usr/bin/time -f %M ./$prog --screenshot "$work/shot.$ext" --screenshot-delay 0 >/dev/null 2>"$work/time"; } ; tail -1 "$work/time")
    mem="$mem $kb"
  done
  printf '%-20s instructions %12s   peak KB%s\n' "$prog" "$instr" "$mem"
  if [ -n "${KEEP_PROFILE:-}" ]; then cp "$work/$prog.cg" "$KEEP_PROFILE.$prog.cg"; fi
done
