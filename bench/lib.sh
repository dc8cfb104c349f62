# What the whole-process benchmarks share: the maker of synthetic element lists, the
# timer and the median of its runs, and the peak memory of one run.
# Sourced by bench/commands, bench/plan-and-observe and bench/memory-peaks once they have
# made their scratch folder, $folder.

# N comets, one a line, 126 columns, fields where the published list has them.
make_list() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++) {
      printf "%-47s%4d %02d %-8.4f %-13.6f  %8.6f %8.4f %8.4f %8.4f  %4.1f  %4.1f\n",
        sprintf("C/%d X%d", 1900 + i % 120, i), 1990 + i % 60, 1 + i % 12,
        1 + (i % 2800) / 100.0, 0.1 + (i % 5000) / 1000.0, (i % 999) / 1000.0,
        (i * 7) % 360 + 0.1234, (i * 13) % 360 + 0.5678, (i * 3) % 180 + 0.25,
        5 + (i % 100) / 10.0, 2 + (i % 40) / 10.0
    }
  }'
}

# Milliseconds one run of a command takes; what it prints is dropped.
ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# peak_kib OUT COMMAND...: the peak resident memory of one run, in KiB, with what it
# prints written to OUT and its errors dropped. A command that fails still has its
# peak told (time's note of the failure is on the line before).
peak_kib() {
  local out="$1"
  shift
  /usr/bin/time -f %M -o "$folder/peak" "$@" >"$out" 2>/dev/null || true
  tail -n 1 "$folder/peak"
}
