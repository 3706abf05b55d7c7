#!/bin/sh
# Building a program's own target builds everything it needs to start: the
# commands of praxol_calc include the fluid-property library, its fluid
# files and the help pages. Arguments: the build folder, the generator.
build=$1
generator=$2
case $generator in
  Ninja*) ;;
  *) echo "only for Ninja builds"; exit 77 ;;
esac
commands=$(ninja -C "$build" -t commands praxol_calc) || exit 1
status=0
for needed in 'libpraxol\.so' 'praxol_data\.stamp' 'praxol_help\.stamp'; do
  if ! printf '%s\n' "$commands" | grep -q "$needed"; then
    echo "praxol_calc does not build $needed"
    status=1
  fi
done
exit $status
