#!/usr/bin/env bash
# tools/floors.sh on made-up checkouts: an upward include fails, an include
# down or one way along a floor passes, two folders on one floor that include
# each other fail and are named.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/floors.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# make <name> <file:include>...: a checkout of one source file per pair.
make() {
  local root="$work/$1"; shift
  mkdir -p "$root/tools"
  cp "$script" "$root/tools/floors.sh"
  : > "$root/tools/floors-known.txt"
  for pair in "$@"; do
    mkdir -p "$root/$(dirname "${pair%%:*}")"
    echo "#include \"${pair#*:}\"" >> "$root/${pair%%:*}"
  done
}

# expect <name> <exit code> <text in the output or "">
expect() {
  local output code
  output=$("$work/$1/tools/floors.sh" 2>&1); code=$?
  if [ "$code" -ne "$2" ] || { [ -n "$3" ] && ! grep -qF -- "$3" <<<"$output"; }; then
    echo "FAIL $1: exit $code (expected $2), output:"; echo "$output"
    failures=$((failures + 1))
  fi
}

make down files/a.cpp:forms/b.h forms/b.h:services/c.h services/c.h:foundation/d.h
expect down 0 "0 pairs"
make up forms/b.cpp:files/a.h files/a.h:foundation/d.h
expect up 1 "forms/b.cpp -> files/a.h"
make oneway scripts/a.cpp:userreports/b.h userreports/b.h:foundation/d.h
expect oneway 0 "0 pairs"
make cycle scripts/a.cpp:userreports/b.h userreports/b.cpp:scripts/c.h scripts/c.h:foundation/d.h
expect cycle 1 "scripts/ <-> userreports/"

[ "$failures" -eq 0 ] && echo "floors check: all cases pass"
exit "$failures"
