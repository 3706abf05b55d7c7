#!/bin/bash
# count_praxol.sh <build folder> [picture extension]
# Instructions (callgrind) and peak resident memory of praxol's start-up
# beside the plain toolkit's empty MDI program given praxol's menu bar
# (startup_empty_qt_mdi --menus ...), each started offscreen with
# "--screenshot <file> --screenshot-delay 0" (shown, painted, picture saved,
# quit) with its own TMPDIR and XDG_CONFIG_HOME. praxol runs from the build's
# program folder (its fluids beside it); its first start (not counted) writes
# what a first start writes (the fluid catalogue's cache in the settings
# folder), the counted one starts as every later start does. Instruction
# counts do not depend on the machine's load.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
ext=${2:-bmp}
cmake --build "$build" --target praxol_calc praxol startup_empty_qt_mdi >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/cfg"
export QT_QPA_PLATFORM=offscreen TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/cfg"
menus="File|Edit|Options|Substance|Calculate|Plot|Window|Help|Cautions"
declare -A instr
for prog in startup_empty_qt_mdi praxol; do
  args=(--screenshot "$work/shot.$ext" --screenshot-delay 0)
  [ "$prog" = startup_empty_qt_mdi ] && args+=(--menus "$menus")
  "$build/bin/$prog" "${args[@]}" >/dev/null 2>&1 || true
  sleep 2
  valgrind --tool=callgrind --callgrind-out-file="$work/$prog.cg" "$build/bin/$prog" "${args[@]}" \
    >/dev/null 2>"$work/$prog.vg"
  instr[$prog]=$(grep -E '^summary:' "$work/$prog.cg" | awk '{print $2}')
  mem=""
  for i in 1 2 3; do
    /usr/bin/time -f %M -o "$work/time" "$build/bin/$prog" "${args[@]}" >/dev/null 2>&1
    mem="$mem $(tail -1 "$work/time")"
  done
  printf '%-20s instructions %12s   peak KB%s\n' "$prog" "${instr[$prog]}" "$mem"
done
awk -v a="${instr[praxol]}" -v b="${instr[startup_empty_qt_mdi]}" \
  'BEGIN { printf "praxol / empty program with its menus: %.3f (instructions)\n", a / b }'
