#!/usr/bin/env bash
# A start that cannot go on stops with exit code 1 and exactly one line on the console, whatever the
# settings file or the balancing document holds. Usage: start_failure_test.sh GAME
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"analytics": {"uploadSeconds": 1e400}}' >"$work/overflow.json"
printf 'not json' >"$work/text.json"
printf '[1, 2]' >"$work/list.json"
python3 -c 'print("{\"a\":" * 100000 + "1" + "}" * 100000)' >"$work/deep.json"
failed=0
for name in overflow text list deep; do
  rc=0
  "$game" --headless --seconds 1 --data-dir "$work/data-$name" --settings "$work/$name.json" \
      >"$work/$name.out" 2>"$work/$name.err" || rc=$?
  lines=$(wc -l <"$work/$name.err")
  if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$work/$name.out" ]; then
    echo "settings $name: exit $rc, $lines lines on stderr (want exit 1 and one line):"
    cat "$work/$name.err"
    failed=1
  fi
done
# A balancing document that is missing or broken stops the start the same way.
printf '{"weapons": ' >"$work/cut-data.json"
for data in "$work/missing-data.json" "$work/cut-data.json"; do
  rc=0
  "$game" --headless --seconds 1 --data-dir "$work/data-doc" --data "$data" >"$work/doc.out" 2>"$work/doc.err" || rc=$?
  lines=$(wc -l <"$work/doc.err")
  if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$work/doc.out" ]; then
    echo "--data $(basename "$data"): exit $rc, $lines lines on stderr (want exit 1 and one line):"
    cat "$work/doc.err"
    failed=1
  fi
  if ! grep -q "$(basename "$data")" "$work/data-doc/brackenly.log"; then
    echo "--data $(basename "$data"): the reason is not in brackenly.log"
    failed=1
  fi
done
exit $failed
