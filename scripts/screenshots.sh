#!/usr/bin/env bash
# Current screenshots of the game at 540x960 and 1080x2340 into docs/screenshots/: the battlefield early
# (the first tutorial step), late (after half an hour of the built-in player) and with a bonus boost
# offer, and every screen over the late battlefield, each made by the real program in a virtual X
# display (xvfb-run) with a fixed frame time, so that two runs give the same pictures.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (a development build; default build/dev, built if missing)
# BRACKENLY_JOBS=N limits the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
build=${1:-build/dev}
jobs=${BRACKENLY_JOBS:-$(nproc)}
if [ ! -x "$build/src/app/brackenly" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKENLY_TESTS=OFF -DBRACKENLY_BENCH=OFF
  cmake --build "$build" -j "$jobs" --target brackenly
fi
game=$(realpath "$build/src/app/brackenly")
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.png

# A saved game half an hour into play, made headless by the built-in player; every shot of the late
# battlefield starts from a copy of it.
"$game" --headless --autoplay --seconds 1800 --seed 7 --fake-now 2027-01-05T10:00:00 --data-dir "$work/late" >"$work/late.log" 2>&1

screens=(SettingsScreen WeaponStoreScreen NewMergeScreen DailySpinScreen DailyRewardScreen ClaimRewardScreen
         CharacterScreen PrestigeConfirmationScreen PrestigeDoneScreen PlayerLevelUpScreen AchievementsScreen
         WelcomeScreen CurrencyStoreScreen RateGameScreen MediationTestScreen DefeatScreen FreeUpgradeScreen)

# shot NAME WIDTH HEIGHT SAVE STAGE_JSON SECONDS
shot() {
  local name=$1 width=$2 height=$3 save=$4 stage=$5 seconds=$6
  local data="$work/run-$name-$width"
  rm -rf "$data"
  if [ -n "$save" ]; then cp -r "$save" "$data"; else mkdir -p "$data"; fi
  printf '{"windowWidth": %d, "windowHeight": %d, "screenshot": %s}\n' "$width" "$height" "$stage" >"$work/settings.json"
  xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$game" --data-dir "$data" --settings "$work/settings.json" \
    --seed 7 --fake-now 2027-01-05T10:30:00 --seconds "$seconds" --fixed-dt 0.0166667 --screenshot "$work/shot.png" >/dev/null 2>&1
  # Keep the files small: a palette of 256 colours is plenty for flat procedural art.
  if command -v pngquant >/dev/null; then
    pngquant --force --quality 70-95 --output "$out/$name-$width.png" "$work/shot.png"
  else
    cp "$work/shot.png" "$out/$name-$width.png"
  fi
  echo "$out/$name-$width.png"
}

for size in "540 960" "1080 2340"; do
  set -- $size
  shot battlefield-early "$1" "$2" "" '{}' 3
  shot battlefield-late "$1" "$2" "$work/late" '{"giftChest": true}' 5
  # A bonus boost offer at rest on the right edge: the first comes 20 s into play.
  shot battlefield-boost "$1" "$2" "$work/late" '{}' 23
  for screen in "${screens[@]}"; do
    # The prestige question shows its buttons 2 s after it opened.
    seconds=3
    if [ "$screen" = PrestigeConfirmationScreen ]; then seconds=4.5; fi
    shot "$screen" "$1" "$2" "$work/late" "{\"screen\": \"$screen\", \"at\": 1.0}" "$seconds"
  done
done
