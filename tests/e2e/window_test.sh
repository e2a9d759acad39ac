#!/usr/bin/env bash
# The real game in a real window under Xvfb: a real mouse click on the title's new-game button
# opens the nest, and a window screenshot shows the game.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "window test needs $tool (scripts/bootstrap installs it)"; exit 1; }
done

# Where the button is: ask the headless game for the canvas rectangle.
cat >"$work/probe.txt" <<'SCRIPT'
frames 5
dump probe.json
SCRIPT
(cd "$work" && "$game" --headless --data-dir "$work/probe-data" --seed 1 --script probe.txt 2>/dev/null)
read -r cx cy < <(grep -o '"StartSceneBtn.StartGame":\[[^]]*\]' "$work/probe.json" |
  sed 's/.*\[\([^,]*\),\([^,]*\),.*/\1 \2/')
[[ -n "${cx:-}" ]] || { echo "no new-game button in the title dump"; exit 1; }

cat >"$work/play.txt" <<'SCRIPT'
wait-scene start 20
frames 10
screenshot title-window.png
wait-scene main 30
frames 10
screenshot nest-window.png
dump nest.json
quit
SCRIPT

cat >"$work/run.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
cd "$work"
# Leak checks belong to the unit tests: the X and GL driver libraries keep allocations of their
# own until exit. No sound card under CI: SDL's dummy audio driver still opens a device.
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
  "$game" --data-dir "$work/data" --seed 1 --script play.txt 2>game.log &
pid=\$!
wid=\$(timeout 20 xdotool search --sync --name '^Formicary\$' | head -n 1)
# The window opens as large as a 9:16 game fits the screen (1024 x 1024, no window manager):
# 576 x 1024, the canvas scaled by 0.8 with no bars.
eval "\$(xdotool getwindowgeometry --shell "\$wid")"
echo "\$WIDTH \$HEIGHT" >window-size.txt
px=\$(awk -v x="$cx" -v w="\$WIDTH" 'BEGIN { printf "%d", (x + 360) * w / 720 }')
py=\$(awk -v y="$cy" -v w="\$WIDTH" 'BEGIN { printf "%d", (640 - y) * w / 720 }')
# Click until the nest opens (the first clicks may land before the title is up).
for _ in \$(seq 1 60); do
  kill -0 \$pid 2>/dev/null || break
  [[ -f nest.json ]] && break
  xdotool mousemove --window "\$wid" \$px \$py click 1 || true
  timeout 0.5 tail --pid=\$pid -f /dev/null || true
done
wait \$pid
SCRIPT
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1024x1024x24" "$work/run.sh" || { cat "$work/game.log"; exit 1; }

read -r width height <"$work/window-size.txt"
[[ "$width x $height" == "576 x 1024" ]] ||
  { echo "the window opened at $width x $height, not the largest 9:16 size (576 x 1024)"; exit 1; }
grep -q '"scene":"main"' "$work/nest.json" || { echo "the click did not open the nest"; exit 1; }
for shot in title-window nest-window; do
  size=$(stat -c %s "$work/$shot.png")
  (( size > 10000 )) || { echo "$shot.png looks empty ($size bytes)"; exit 1; }
done
if [[ -n "${FORMICARY_E2E_KEEP:-}" ]]; then
  mkdir -p "$FORMICARY_E2E_KEEP" && cp "$work"/*.png "$FORMICARY_E2E_KEEP"/
fi
echo "window test: a real click opened the nest; screenshots taken"
