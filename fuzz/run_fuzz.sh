#!/usr/bin/env bash
# Runs the fuzz targets side by side for a bounded time each and fails
# on any crash, sanitizer report or failed check.
#
#   fuzz/run_fuzz.sh FUZZ_BUILD_DIR DATA_DIR SECONDS
#
# FUZZ_BUILD_DIR holds the built targets (fuzz/ inside it); DATA_DIR the six
# generated data files, from which the seeds are made afresh on every run.
# What the targets find on the way is kept in FUZZ_BUILD_DIR/corpus, so later
# runs start where earlier ones stopped; inputs that fail are written to
# FUZZ_BUILD_DIR/findings, the logs to FUZZ_BUILD_DIR/fuzz-logs.
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 FUZZ_BUILD_DIR DATA_DIR SECONDS" >&2
  exit 2
fi
# The targets change into a private folder before they read their corpus:
# every path they are given must be absolute.
build=$(realpath "$1")
data=$(realpath -m "$2")
seconds=$3
targets="shapes_file_fuzzer object_file_fuzzer raster_fuzzer record_fuzzer class_records_fuzzer"

for t in $targets; do
  if [ ! -x "$build/fuzz/$t" ]; then
    echo "fuzz: $build/fuzz/$t is not built" >&2
    exit 2
  fi
  rm -rf "$build/seeds/$t"
  mkdir -p "$build/seeds/$t" "$build/corpus/$t" "$build/findings" \
    "$build/fuzz-logs"
done

# --- Seeds -------------------------------------------------------------------
shapes_seeds=$build/seeds/shapes_file_fuzzer
object_seeds=$build/seeds/object_file_fuzzer
tail_bytes=22250  # face codes and questions after the mark sets
if [ -f "$data/akshapes.dat" ]; then
  shapes=$data/akshapes.dat
  size=$(stat -c %s "$shapes")
  cp "$shapes" "$shapes_seeds/whole"
  section1=$((size - tail_bytes))
  # Cut short inside each section and at its ends.
  for cut in 1 $((section1 / 2)) $section1 $((section1 + 10000)) \
             $((section1 + 20000)) $((section1 + 21000)); do
    if [ "$cut" -gt 0 ] && [ "$cut" -lt "$size" ]; then
      head -c "$cut" "$shapes" >"$shapes_seeds/cut-$cut"
    fi
  done
else
  echo "fuzz: no generated data in $data; starting from made-up seeds" >&2
fi
# Three empty mark-set groups and zero tables: the smallest complete file.
head -c $((3 + tail_bytes)) /dev/zero >"$shapes_seeds/zeros"

type=0
for n in 04 06 08 12 20; do
  file=$data/akobj$n.dat
  if [ -f "$file" ]; then
    size=$(stat -c %s "$file")
    { printf "\\x0$type"; cat "$file"; } >"$object_seeds/type$type"
    { printf "\\x0$type"; head -c $((size / 2)) "$file"; } \
      >"$object_seeds/type$type-half"
  else
    # Zeros of the full size for a type without a generated file.
    sizes=(6048 12096 12096 18144 15120)
    { printf "\\x0$type"; head -c "${sizes[$type]}" /dev/zero; } \
      >"$object_seeds/type$type-zeros"
  fi
  type=$((type + 1))
done
# The rasteriser's seeds: a few operations of each kind, on and off screen.
printf '\x06\x00\x10\x00\x10\x80\x02\x40\x01' >"$build/seeds/raster_fuzzer/rect"
printf '\x08\x03\x04\x00\x04\x00\xf0\x01\x80\x02\x80\x02\x0b\x04\x08\x00\x01\x00\x30\x00\x0c\x04\x08\x00\x01\x00\x30\x00' \
  >"$build/seeds/raster_fuzzer/fill-save-restore"

# The record reader's seeds: a record of each version with every kind of
# line, other line ends, a last line cut short, another version.
record_seeds=$build/seeds/record_fuzzer
quiz='quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50'
practice='practice dodecahedron easy, 12 answered, 9 right at first try, 2026-12-23 19:55'
answer='answer 2026-12-23 19:50:12, hexahedron, easy, question 12, chose B, wrong, 4.5 s, practice, player Zo\xc3\xab'
printf 'arkenta results 2\nplayer Zo\xc3\xab\n%b\n%s, player Ann\n%s, player Ann\n' \
  "$answer" "$quiz" "$practice" >"$record_seeds/version2"
printf 'arkenta results 1\n%s\n%s\n' "$quiz" "$practice" >"$record_seeds/version1"
printf 'arkenta results 2\r\nplayer Ben\r%s, player Ben\r\n' "$quiz" \
  >"$record_seeds/line-ends"
printf 'arkenta results 2\nplayer Ann\n%b' "$answer" | head -c 120 \
  >"$record_seeds/cut-short"
printf 'arkenta results 3\x1b[2J\n%s\n' "$quiz" >"$record_seeds/version3"

# The class report's seeds: a record of each version, players and answers
# (a second try among them), a foreign version, CR LF lines.
records=$build/seeds/class_records_fuzzer
printf 'arkenta results 1\nquiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50\npractice dodecahedron easy, 12 answered, 9 right at first try, 2026-12-23 19:55\n' \
  >"$records/version1"
printf 'arkenta results 2\r\nplayer Anna\r\nanswer 2026-12-24 10:15:30, hexahedron, medium, question 5, chose B, wrong, 4.2 s, practice, player Anna\r\nanswer 2026-12-24 10:15:40, hexahedron, medium, question 5, chose A, right, 3.0 s, practice, player Anna\r\nanswer 2026-12-24 10:16:00, icosahedron, easy, question 50, chose C, wrong, 1.0 s, quiz, player Ben\r\nquiz level 1, 1 of 1 right, 1.0 s, 2026-12-24 10:16, player Ben\r\n' \
  >"$records/version2"
printf 'arkenta results 9\x1b[31m\x07\n' >"$records/foreign"

# --- Runs --------------------------------------------------------------------
declare -A max_len=([shapes_file_fuzzer]=32768 [object_file_fuzzer]=20000
                    [raster_fuzzer]=4096 [record_fuzzer]=4096
                    [class_records_fuzzer]=4096)
declare -A pids
for t in $targets; do
  "$build/fuzz/$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" \
    -timeout=120 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" \
    "$build/corpus/$t" "$build/seeds/$t" >"$build/fuzz-logs/$t.log" 2>&1 &
  pids[$t]=$!
done

failed=0
for t in $targets; do
  wait "${pids[$t]}"
  status=$?
  log=$build/fuzz-logs/$t.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  corpus=$(find "$build/corpus/$t" -type f | wc -l)
  if [ "$status" -ne 0 ] || grep -q -e '^==[0-9]*==ERROR' -e 'runtime error:' \
      -e '^SUMMARY: ' "$log"; then
    echo "fuzz: $t FAILED (status $status); see $log"
    grep -e 'ERROR' -e 'runtime error' -e '^SUMMARY' -e 'Test unit written' \
      -e '^shapes file:' -e '^object file:' -e '^record:' \
      -e 'not a colour index' "$log" |
      head -20
    failed=1
  else
    echo "fuzz: $t ok: ${runs:-?} runs in ${seconds} s (${rate:-?}/s)," \
      "corpus $corpus inputs"
  fi
done
exit $failed
