#!/bin/sh
# run-in-own-folders.sh [--keep-tmpdir] <folder> <command> [arguments...]
# Runs one test with folders of its own, so that nothing it writes lands in the home folder, the
# settings, the pictures or the /tmp of the person running it, and so that no other test or run
# shares them: HOME, the XDG folders and TMPDIR all lie below <folder>, emptied first. ctest starts
# every test of the suite through it (cmake/VelorinTesting.cmake); the folders stay after the run
# for a look at what the test left, and the next run empties them again.
#
# A GoogleTest case (a --gtest_filter=<Suite.Name> argument) gets <folder>/<Suite.Name>, so that
# the cases of one program, which ctest runs side by side, do not share theirs either.
#
# --keep-tmpdir leaves TMPDIR as it was, for the Windows build's tests, which run under wine:
# wine finds the server of its prefix below TMPDIR (Debian's wine keeps the folder's name in the
# prefix), so a TMPDIR of each test's own would start a wineserver per test on the one prefix. A
# Windows program takes its temporary folder from the prefix (TEMP) whatever TMPDIR says, and
# wine hands it neither HOME nor TMPDIR.
set -eu
own_tmpdir=yes
if [ "$1" = --keep-tmpdir ]; then
  own_tmpdir=no
  shift
fi
folder=$1
shift
for argument in "$@"; do
  case $argument in
    --gtest_filter=*) folder=$folder/$(printf '%s' "${argument#--gtest_filter=}" | tr '/*?:' '----') ;;
    --gtest_list_tests) folder=$folder/list-tests ;;
  esac
done
rm -rf "$folder"
mkdir -p "$folder/home" "$folder/runtime"
chmod 700 "$folder/runtime"
export HOME="$folder/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" \
  XDG_STATE_HOME="$HOME/.local/state" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$folder/runtime"
if [ $own_tmpdir = yes ]; then
  mkdir "$folder/tmp"
  export TMPDIR="$folder/tmp"
  # GoogleTest's TempDir() prefers TEST_TMPDIR to TMPDIR.
  unset TEST_TMPDIR
fi
exec "$@"
