#!/usr/bin/env bash
# Makes the game's music and sound effects with sox (Debian's "sox" package). The files it
# writes are kept in the repository beside this script, so the build never needs sox; run it
# again only to change a sound.
#
#   assets/audio/make_audio.sh
#
# Everything is mono Ogg Vorbis at 22050 Hz.
set -euo pipefail

cd "$(dirname "$0")"
command -v sox >/dev/null || { echo "make_audio: needs sox (apt-get install sox)" >&2; exit 1; }

rate=22050
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One tone: NAME SECONDS SYNTH-ARGS... into $tmp/NAME.wav
tone() {
  local name=$1 seconds=$2
  shift 2
  sox -q -n -r "$rate" -c 1 -b 16 "$tmp/$name.wav" synth "$seconds" "$@"
}

ogg() { sox -q "$1" -C 3 "$2"; }

# --- music: a pentatonic tune on a soft plucked voice over a slow pad, 8 bars of 2.4 s ------
beat=0.3  # one eighth note
# The tune in C major pentatonic, one eighth note a letter pair; "r" rests.
melody=(
  E4 G4 A4 G4 E4 D4 C4 r   D4 E4 G4 E4 D4 C4 A3 r
  C4 D4 E4 G4 A4 G4 E4 D4  E4 D4 C4 D4 E4 r  r  r
  G4 A4 C5 A4 G4 E4 D4 E4  G4 E4 D4 C4 D4 r  r  r
  E4 G4 A4 C5 A4 G4 E4 D4  C4 D4 E4 D4 C4 r  r  r
)
i=0
parts=()
for note in "${melody[@]}"; do
  if [[ $note == r ]]; then
    tone "m$i" "$beat" sine 440 vol 0
  else
    tone "m$i" "$beat" pluck "$note" vol 0.55 fade q 0.005 "$beat" 0.12
  fi
  parts+=("$tmp/m$i.wav")
  i=$((i + 1))
done
sox -q "${parts[@]}" "$tmp/melody.wav" lowpass 2800 reverb 25

# The pad: one chord a bar (C, Am, F, G, C, Am, F, G), three soft sines that swell and fade.
chords=("C3 E3 G3" "A2 C3 E3" "F2 A2 C3" "G2 B2 D3" "C3 E3 G3" "A2 C3 E3" "F2 A2 C3" "G2 B2 D3")
parts=()
i=0
for chord in "${chords[@]}"; do
  read -r a b c <<<"$chord"
  tone "p$i" 2.4 sine "$a" sine "$b" sine "$c" vol 0.3 fade h 0.5 2.4 0.6
  parts+=("$tmp/p$i.wav")
  i=$((i + 1))
done
sox -q "${parts[@]}" "$tmp/pad.wav"
sox -q "$tmp/pad.wav" "$tmp/pad_soft.wav" lowpass 900 reverb 30
sox -q -m "$tmp/melody.wav" "$tmp/pad_soft.wav" "$tmp/music.wav" trim 0 19.2 norm -3
ogg "$tmp/music.wav" music.ogg

# --- effects ---------------------------------------------------------------------------------
# Digging: a short scrape of earth, twice.
tone d1 0.09 brownnoise vol 0.9 fade q 0.005 0.09 0.05
tone d2 0.05 sine 100 vol 0
sox -q "$tmp/d1.wav" "$tmp/d2.wav" "$tmp/d1.wav" "$tmp/dig.wav" bandpass 700 400 gain 6 norm -3
ogg "$tmp/dig.wav" effect_dig.ogg

# Filling: a soft, low thud of soil dropped in.
tone fill 0.22 sine 140:55 vol 1 fade q 0.002 0.22 0.18
sox -q "$tmp/fill.wav" "$tmp/fill_n.wav" norm -3
ogg "$tmp/fill_n.wav" effect_fill.ogg

# Eating: two quick munches.
tone e1 0.06 pinknoise vol 0.8 fade q 0.003 0.06 0.04
tone e2 0.05 sine 100 vol 0
sox -q "$tmp/e1.wav" "$tmp/e2.wav" "$tmp/e1.wav" "$tmp/eat.wav" bandpass 1800 900 norm -4
ogg "$tmp/eat.wav" effect_eat.ogg

# A blow in a fight: a punchy falling square.
tone blow 0.12 square 220:70 vol 0.7 fade q 0.002 0.12 0.08
sox -q "$tmp/blow.wav" "$tmp/blow_n.wav" lowpass 1600 overdrive 8 norm -4
ogg "$tmp/blow_n.wav" effect_blow.ogg

# An enemy killed: three falling notes.
tone k1 0.09 square A4 vol 0.5 fade q 0.003 0.09 0.03
tone k2 0.09 square E4 vol 0.5 fade q 0.003 0.09 0.03
tone k3 0.2 square A3 vol 0.5 fade q 0.003 0.2 0.15
sox -q "$tmp/k1.wav" "$tmp/k2.wav" "$tmp/k3.wav" "$tmp/kill.wav" lowpass 2500 norm -4
ogg "$tmp/kill.wav" effect_kill.ogg

# A warning: two short beeps.
tone w1 0.1 square 880 vol 0.4 fade q 0.004 0.1 0.02
tone w2 0.07 sine 100 vol 0
sox -q "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/w1.wav" "$tmp/warning.wav" lowpass 3000 norm -5
ogg "$tmp/warning.wav" effect_warning.ogg

# A button: a small wooden click.
tone button 0.05 sine 1400:700 vol 0.8 fade q 0.001 0.05 0.04
sox -q "$tmp/button.wav" "$tmp/button_n.wav" norm -5
ogg "$tmp/button_n.wav" effect_button.ogg

# The day's end: a soft two-note chime that rings out.
tone c1 1.2 sine G5 sine D6 vol 0.4 fade q 0.005 1.2 1.1
tone c2 1.2 sine C5 sine G5 vol 0.4 fade q 0.005 1.2 1.1
sox -q "$tmp/c1.wav" "$tmp/c1_pad.wav" pad 0 0.3
sox -q -m "$tmp/c2.wav" "$tmp/c1_pad.wav" "$tmp/dayend.wav" reverb 40 norm -4
ogg "$tmp/dayend.wav" effect_dayend.ogg

# A discovery: a rising plucked arpeggio.
parts=()
for n in C5 E5 G5 C6; do
  tone "a$n" 0.09 pluck "$n" vol 0.7
  parts+=("$tmp/a$n.wav")
done
tone atail 0.4 pluck E6 vol 0.7 fade q 0.002 0.4 0.35
sox -q "${parts[@]}" "$tmp/atail.wav" "$tmp/discovery.wav" norm -4
ogg "$tmp/discovery.wav" effect_discovery.ogg

# A raid's result: a short fanfare.
tone f1 0.12 triangle G4 vol 0.6 fade q 0.004 0.12 0.03
tone f2 0.12 triangle C5 vol 0.6 fade q 0.004 0.12 0.03
tone f3 0.45 triangle E5 sine G5 vol 0.6 fade q 0.004 0.45 0.3
sox -q "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" "$tmp/raid.wav" reverb 20 norm -4
ogg "$tmp/raid.wav" effect_raid.ogg

ls -l ./*.ogg
