#!/usr/bin/env bash
# The Windows varnel-comets (run under Wine) against the Linux build, byte for byte: the
# comet file convert writes, and what list prints in every format, with --ephemeris and
# with --observe, for each element list of the repository; their standard error and exit
# status too. Names are relative, so both say the same of them.
#
# usage: compare_with_linux.sh LINUX-PROGRAM WINE-RUN WINDOWS-PROGRAM LIST...
set -uo pipefail
linux="$(realpath "$1")" wine_run="$(realpath "$2")" windows="$(realpath "$3")"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

compared=0 differ=0
# Runs the command line "$@" with both programs, in folders of their own holding the
# same files, and compares what each printed, wrote and answered.
both() {
  local side
  for side in linux windows; do
    rm -rf "$side" && mkdir "$side" && cp -p input/* "$side/"
    (
      cd "$side"
      if [ "$side" = linux ]; then
        "$linux" "$@" <stdin.txt >../$side.out 2>../$side.err
        echo "$?" >../$side.status
      else
        # The program says something whenever it fails; a failure with no word at all is
        # Wine not starting it, which a loaded machine sometimes sees once. Such a run is
        # made again, in a fresh copy of the folder, twice at most.
        local try status
        for try in 1 2 3; do
          "$wine_run" "$windows" "$@" <stdin.txt >../$side.out 2>../$side.err
          status=$?
          if [ "$status" -eq 0 ] || [ -s ../$side.out ] || [ -s ../$side.err ] || [ "$try" -eq 3 ]; then
            break
          fi
          echo "Wine gave status $status without a word for: varnel-comets $*; running it again" >&2
          find . -mindepth 1 -delete && cp -p ../input/* .
        done
        echo "$status" >../$side.status
      fi
    )
  done
  compared=$((compared + 1))
  local what
  for what in out err status; do
    if ! cmp -s linux.$what windows.$what; then
      echo "differs ($what): varnel-comets $*" >&2
      diff <(od -c linux.$what | head -20) <(od -c windows.$what | head -20) >&2
      differ=$((differ + 1))
    fi
  done
  if ! diff -r linux windows >/dev/null; then
    echo "differs (files written): varnel-comets $*" >&2
    differ=$((differ + 1))
  fi
}

for list in "$@"; do
  rm -rf input && mkdir input
  cp "$list" input/list.txt
  cp "$list" input/stdin.txt
  # A comet file of the list, made by the Linux program, for the listings of comet files.
  (cd input && "$linux" convert --allow-empty list.txt comets.vrnl </dev/null >/dev/null 2>&1 || true)
  echo "$(basename "$list"):"
  both convert list.txt out.vrnl
  both convert --strict list.txt out.vrnl
  both convert list.txt -
  both convert - out.vrnl
  for format in table tsv csv json; do
    both list --format "$format" list.txt
    both list --format "$format" --as elements -
    [ -f input/comets.vrnl ] && both list --format "$format" comets.vrnl
    both list --format "$format" --ephemeris --on 2026-03-01T12:00 list.txt
    both list --format "$format" --ephemeris --on 2026-03-01 --place 48.14,11.58,520 list.txt
    both list --format "$format" --ephemeris --on 2026-03-01 --until 2026-03-03 --every 1d list.txt
    both list --format "$format" --observe --place 48.14,11.58,520 --night 2026-03-01 \
      --nights 3 list.txt
  done
  both list --sort q --reverse list.txt
  both list --name hale --max-q 2 list.txt
done
echo "compared $compared command lines; $differ differences"
[ "$differ" -eq 0 ] && [ "$compared" -gt 0 ]
