#!/usr/bin/env bash
# Checks that each folder of palisor includes only folders on its own floor or
# below (ARCHITECTURE.md). Lists every include that runs from a folder up into
# a folder on a higher floor, one "from-file -> included-file" a line, and
# prints their count. Tests (any tests/ folder) and tools/ are not counted.
#
#   tools/floors.sh        fails on an upward include that tools/floors-known.txt
#                          does not list, and on a listed one that is gone (so
#                          that the list only shrinks: delete its line)
#   tools/floors.sh --all  lists and counts every upward include, listed or
#                          not; fails when there is one
#
# A folder that holds sources but stands on no floor is an error too: place a
# new folder in the table below and in ARCHITECTURE.md.
set -euo pipefail
cd "$(dirname "$0")/.."

# The floors, bottom first; folders on one line share a floor.
floors=(
  "platform"
  "outside"
  "foundation"
  "services"
  "files forms"
  "numeric"
  "reports"
  "samples"
  "adsorptives"
  "instrument"
  "operation"
  "scripts userreports"
  "chemisorption gasads servicetests reportdescriptions"
  "app demodata"
)
# praxol stands apart: it includes only these folders, and no folder of
# palisor includes it.
calculator_may_include="platform outside"
# Folders that hold no program sources of their own, and every build folder
# made inside the checkout (any name: it holds a CMakeCache.txt).
no_sources="tools resources cmake build build-fuzz"
for dir in */; do
  [ -f "$dir/CMakeCache.txt" ] && no_sources+=" ${dir%/}"
done

known=tools/floors-known.txt
mode=check
case "${1:-}" in
  --all) mode=all ;;
  "") ;;
  *) echo "usage: $0 [--all]" >&2; exit 2 ;;
esac

table=""
for i in "${!floors[@]}"; do
  for folder in ${floors[$i]}; do table+="$folder=$i "; done
done

# Every folder with sources must stand on a floor.
status=0
for dir in */; do
  dir=${dir%/}
  case " $no_sources calculator " in *" $dir "*) continue ;; esac
  case " $table" in *" $dir="*) continue ;; esac
  if [ -n "$(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.hpp' \) -print -quit)" ]; then
    echo "floors: folder $dir/ stands on no floor (add it to tools/floors.sh and ARCHITECTURE.md)" >&2
    status=1
  fi
done

upward=$(
  find . -mindepth 1 -maxdepth 1 -type d -not -name '.*' -printf '%P\n' \
    | grep -vxE "$(echo "$no_sources" | tr ' ' '|')" \
    | xargs -r -I{} find {} -type d -name tests -prune -o -type f \
        \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.hpp' \) -print \
    | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' \
    | awk -v table="$table" -v calc="$calculator_may_include" '
        BEGIN {
          n = split(table, pairs, " ")
          for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); floor[kv[1]] = kv[2] }
          m = split(calc, c, " ")
          for (i = 1; i <= m; i++) calcok[c[i]] = 1
        }
        {
          file = $0; sub(/:.*/, "", file)
          inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
          from = file; sub(/\/.*/, "", from)
          to = inc; sub(/\/.*/, "", to)
          if (from == to) next
          if (from == "calculator") { if (!(to in calcok)) print file " -> " inc; next }
          if (to == "calculator") { print file " -> " inc; next }
          if (!(to in floor) || !(from in floor)) next
          if (floor[to] + 0 > floor[from] + 0) print file " -> " inc
        }' \
    | LC_ALL=C sort -u
)
count=$(printf '%s' "$upward" | grep -c . || true)

if [ "$mode" = all ]; then
  [ -n "$upward" ] && printf '%s\n' "$upward"
  echo "floors: $count upward includes"
  [ "$count" -eq 0 ] && exit "$status"
  exit 1
fi

listed=$(grep -vE '^[[:space:]]*(#|$)' "$known" 2>/dev/null | LC_ALL=C sort -u || true)
new=$(LC_ALL=C comm -23 <(printf '%s\n' "$upward" | grep . || true) <(printf '%s\n' "$listed" | grep . || true))
gone=$(LC_ALL=C comm -13 <(printf '%s\n' "$upward" | grep . || true) <(printf '%s\n' "$listed" | grep . || true))
if [ -n "$new" ]; then
  echo "floors: upward includes (include a lower floor, or declare an interface low and register it in app/'s start-up):" >&2
  printf '%s\n' "$new" | sed 's/^/  /' >&2
  status=1
fi
if [ -n "$gone" ]; then
  echo "floors: listed in $known but no longer there (delete these lines):" >&2
  printf '%s\n' "$gone" | sed 's/^/  /' >&2
  status=1
fi
echo "floors: $count upward includes, $(printf '%s' "$listed" | grep -c . || true) of them known"
exit "$status"
