#!/usr/bin/env bash
# Long unattended play: the built-in player plays HOURS game-hours headless in fixed 1/60 s steps,
# restarting the program every game-hour on the same data folder, with the invariant checks, the
# save reloads and a pause and resume every three game-minutes (--soak). Fails on a non-zero exit, on
# any error line in the log, when resident memory grows by more than half within an hour, or when
# `brackenly-save check` (built beside the game) finds a broken rule in the saved game or its backup.
#   scripts/soak.sh [HOURS (default 24)] [BINARY (default build/release/src/app/brackenly)]
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:-24}
bin=${2:-build/release/src/app/brackenly}
if [ ! -x "$bin" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENLY_TESTS=OFF -DBRACKENLY_BENCH=OFF >/dev/null
  cmake --build build/release -j "${BRACKENLY_JOBS:-$(nproc)}" --target brackenly brackenly-save
fi
tool="$(dirname "$bin")/../../tools/save/brackenly-save"
data=$(mktemp -d /tmp/brackenly-soak.XXXXXX)
echo "soak: $hours game-hours in $data"
start=$(date +%s)
for ((h = 1; h <= hours; h++)); do
  before=0
  if [ -f "$data/brackenly.log" ]; then before=$(wc -l < "$data/brackenly.log"); fi
  if ! "$bin" --headless --autoplay --soak --seconds 3600 --fixed-dt 0.0166666667 --seed "$h" --data-dir "$data" \
      > /dev/null 2> "$data/stderr-$h.txt"; then
    echo "soak: hour $h: the game exited with an error"; tail -5 "$data/stderr-$h.txt"; exit 1
  fi
  # The log is rotated at its size cap: then the hour began in brackenly.log.1.
  if [ "$(wc -l < "$data/brackenly.log")" -lt "$before" ] && [ -f "$data/brackenly.log.1" ]; then
    hour_log=$(tail -n +"$((before + 1))" "$data/brackenly.log.1"; cat "$data/brackenly.log")
  else
    hour_log=$(tail -n +"$((before + 1))" "$data/brackenly.log")
  fi
  if grep -q '\[error\]' <<< "$hour_log"; then
    echo "soak: hour $h: error lines in the log:"; grep '\[error\]' <<< "$hour_log" | head -10; exit 1
  fi
  if [ -x "$tool" ]; then
    for save in "$data/persistentData.json" "$data/persistentData.json.bak"; do
      if [ -f "$save" ] && ! broken=$("$tool" check "$save" 2>&1); then
        echo "soak: hour $h: $save breaks the saved game's rules:"; head -10 <<< "$broken"; exit 1
      fi
    done
  fi
  rss=$(grep -o 'resident memory [0-9]* kB' <<< "$hour_log" | awk '{print $3}')
  first=$(head -1 <<< "$rss"); last=$(tail -1 <<< "$rss")
  if [ -n "$first" ] && [ "$last" -gt $((first * 3 / 2)) ]; then
    echo "soak: hour $h: resident memory grew from $first kB to $last kB"; exit 1
  fi
  echo "soak: hour $h done ($(( $(date +%s) - start )) s so far), memory ${first:-?} -> ${last:-?} kB, $(grep -o 'EnemyLevel: [0-9]*' "$data/brackenly.log" | tail -1)"
done
echo "soak: passed $hours game-hours in $(( $(date +%s) - start )) s of wall time"
rm -rf "$data"
