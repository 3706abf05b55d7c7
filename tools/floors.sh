#!/usr/bin/env bash
# Checks that each folder of palisor, and each sub-folder of praxol's calculator/,
# includes only folders on its own floor or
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
# Both also fail when two folders on one floor include each other (a cycle
# the floors cannot show); such a pair cannot be listed as known.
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
  "forms"
  "files"
  "numeric"
  "reports"
  "samples"
  "adsorptives"
  "instrument"
  "operation"
  "scripts userreports"
  "reportdescriptions"
  "chemisorption gasads servicetests"
  "app demodata"
)
# praxol stands apart: it includes only these folders, and no folder of
# palisor includes it.
calculator_may_include="platform outside"
# praxol's own floors, bottom first: the sub-folders of calculator/ under the
# same rule.
calculator_floors=(
  "shell"
  "substance"
  "tables"
  "plots"
  "diagrams"
  "program main testing"
)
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

calculator_table=""
for i in "${!calculator_floors[@]}"; do
  for folder in ${calculator_floors[$i]}; do calculator_table+="$folder=$i "; done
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
for dir in calculator/*/; do
  dir=${dir%/}
  case " $calculator_table" in *" ${dir#calculator/}="*) continue ;; esac
  if [ -n "$(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.hpp' \) -print -quit)" ]; then
    echo "floors: folder $dir/ stands on no floor (add it to tools/floors.sh and ARCHITECTURE.md)" >&2
    status=1
  fi
done

edges=$(
  find . -mindepth 1 -maxdepth 1 -type d -not -name '.*' -printf '%P\n' \
    | grep -vxE "$(echo "$no_sources" | tr ' ' '|')" \
    | xargs -r -I{} find {} -type d -name tests -prune -o -type f \
        \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.hpp' \) -print \
    | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' \
    | awk -v table="$table" -v calc="$calculator_may_include" -v calctable="$calculator_table" '
        BEGIN {
          n = split(table, pairs, " ")
          for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); floor[kv[1]] = kv[2] }
          n = split(calctable, pairs, " ")
          for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); cfloor[kv[1]] = kv[2] }
          m = split(calc, c, " ")
          for (i = 1; i <= m; i++) calcok[c[i]] = 1
        }
        {
          file = $0; sub(/:.*/, "", file)
          inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
          from = file; sub(/\/.*/, "", from)
          to = inc; sub(/\/.*/, "", to)
          if (from == "calculator" && to == "calculator") {
            # One sub-folder of calculator/ into another, on its floors.
            from = file; sub(/^calculator\//, "", from); sub(/\/.*/, "", from)
            to = inc; sub(/^calculator\//, "", to); sub(/\/.*/, "", to)
            if (from == to || !(to in cfloor) || !(from in cfloor)) next
            if (cfloor[to] + 0 > cfloor[from] + 0) print "up " file " -> " inc
            else if (cfloor[to] == cfloor[from]) print "same calculator/" from " calculator/" to
            next
          }
          if (from == to) next
          if (from == "calculator") { if (!(to in calcok)) print "up " file " -> " inc; next }
          if (to == "calculator") { print "up " file " -> " inc; next }
          if (!(to in floor) || !(from in floor)) next
          if (floor[to] + 0 > floor[from] + 0) print "up " file " -> " inc
          else if (floor[to] == floor[from]) print "same " from " " to
        }' \
    | LC_ALL=C sort -u
)
upward=$(printf '%s\n' "$edges" | sed -n 's/^up //p')
count=$(printf '%s' "$upward" | grep -c . || true)

# Two folders on one floor that include each other.
same=$(printf '%s\n' "$edges" | sed -n 's/^same //p')
cycles=$(printf '%s\n' "$same" | awk 'NF == 2 { edge[$1 " " $2] = 1 }
  END { for (e in edge) { split(e, f, " "); if (f[1] < f[2] && ((f[2] " " f[1]) in edge)) print f[1] "/ <-> " f[2] "/" } }' \
  | LC_ALL=C sort)
pairs=$(printf '%s' "$cycles" | grep -c . || true)
if [ -n "$cycles" ]; then
  echo "floors: folders on one floor that include each other (one of them goes a floor lower, or declares an interface):" >&2
  printf '%s\n' "$cycles" | sed 's/^/  /' >&2
  status=1
fi

if [ "$mode" = all ]; then
  [ -n "$upward" ] && printf '%s\n' "$upward"
  echo "floors: $count upward includes, $pairs pairs of folders on one floor that include each other"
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
echo "floors: $count upward includes, $(printf '%s' "$listed" | grep -c . || true) of them known; $pairs pairs of folders on one floor that include each other"
exit "$status"
