#!/usr/bin/env bash
# Plays the window tour in English and in Korean and keeps a handful of its screenshots in
# docs/screenshots/<language>/ for README.md: update_screenshots.sh GAME.
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
keep=(title nest goal-dig goal-done goals hatch library buildings map party raid-result wave-banner wave-report wave-left-over day-report-restart game-over new-game-question records title-todays-colony todays-colony)
for language in en ko; do
  shots=$(mktemp -d)
  FORMICARY_E2E_KEEP="$shots" "$here/tour_test.sh" "$game" "$language"
  mkdir -p "$root/docs/screenshots/$language"
  for name in "${keep[@]}"; do
    # The tour numbers its screenshots in order: NN-name.png.
    cp "$shots"/[0-9][0-9]-"$name".png "$root/docs/screenshots/$language/$name.png"
  done
  rm -rf "$shots"
done
