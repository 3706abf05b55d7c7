#!/usr/bin/env bash
# The test programs write only into their own temporary folders and leave
# nothing behind: each runs, with the tests that write pictures, logs,
# profiles and samples, from a copy of its own in a scratch folder (with the
# libraries the build puts beside the test programs), that folder being its
# working folder, and a temporary folder ($TMPDIR) of its own. Afterwards
# the scratch folder holds only the copy, the temporary folder nothing, and
# the build's program folder is as it was.
#
#   TestProgramsKeepToTheirFolders.sh <test programs folder> <program folder>
set -uo pipefail

tests=$1
programs=$2
# Beside the test programs, so that the copies are links where the file
# system allows; the temporary folders where they usually are, so that the
# tests' paths are about as long as usual.
scratch=$(mktemp -d "$(dirname "$tests")/test-programs-scratch.XXXXXX") || exit 1
temporaries=()
trap 'rm -rf "$scratch" "${temporaries[@]}"' EXIT

# The program folder's files (not its sub-folders, which other tests run at
# the same time may use, save the pictures folder, which no program has)
# with their times and sizes.
listing() {
  { find "$programs" -maxdepth 1 -type f -printf '%f %T@ %s\n'
    [ -d "$programs/screenshots" ] && find "$programs/screenshots" -type f -printf 'screenshots/%P %T@ %s\n'
  } | sort
}

place() { ln "$1" "$2/" 2>/dev/null || cp -p "$1" "$2/"; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# program, then the tests that write beside the program, into the working
# folder or into the build's program folder
while read -r program filter; do
  [ -n "$program" ] || continue
  if [ ! -x "$tests/$program" ]; then
    fail "$program is not built"
    continue
  fi
  work=$scratch/$program
  tmp=$(mktemp -d) || exit 1
  temporaries+=("$tmp")
  mkdir -p "$work"
  place "$tests/$program" "$work"
  for library in "$tests"/*.so; do
    [ -e "$library" ] && place "$library" "$work"
  done
  before=$(listing)
  out=$scratch/$program.out
  (cd "$work" && TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen "./$program" --gtest_filter="$filter" \
    --gtest_brief=1 >"$out" 2>&1) || fail "$program $filter: $(tail -n 20 "$out")"
  grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' "$out" || fail "$program $filter: no test ran"
  left=$( (cd "$work" && find . -mindepth 1 ! -name "$program" ! -name '*.so') ; find "$tmp" -mindepth 1)
  [ -z "$left" ] && echo "$program: nothing left behind" || fail "$program left behind:" $left
  after=$(listing)
  [ "$before" == "$after" ] || fail "$program changed the program folder: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]')"
done <<'EOF'
app_tests UnattendedStart.AStartLoadsNoneOfTheLibrariesOnlyLaterWorkNeeds:ChemiReports.AReportWindowLaysItselfOutAtItsFirstSizeAndMaximised:ServiceTestProgram.*
calculator_shell_tests OptionsDialog.SystemButtonsSetEveryBoxAndCancelKeepsTheUnits:OptionsDialog.ReferencePressuresAndDeadStatesAreStoredAsInternalValues:OptionsDialog.PengRobinsonOffIsSentOnce:SessionStartup.FileSaveCloseAndOpenBringTheSessionBack:SessionStartup.ExitAsksWhenTheSessionChangedSinceItsSave
chemisorption_tests ConditionsEditor.TabPassesTheHiddenColumnsAndEveryHintNamesItsUnit
files_tests FileListPicking.*
forms_tests EditorContainer.*:ViewsTest.ALongTextWrapsInsideItsTextView
gasads_tests CondPages.PicturesOfBothConditionsPagesWithEveryPartPageOpen
instrument_tests Cryostat.*
numeric_tests DFTEditor.*
operation_tests UnitSchematic.*
platform_tests ImageCombo.*:OsProcess.ATestProgramRunsInstalledInAFolderOfItsOwn
reports_tests GraphSample.*:HeaderWindow.*
scripts_tests ScrSampleEditors.*
EOF
exit $failed
