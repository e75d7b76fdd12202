#!/usr/bin/env bash
# Makes every sound named by content/Data/Audio.json by synthesis with sox: short effects as
# Ogg Vorbis and three music loops as MP3 (sox needs libsox-fmt-mp3 for those). The results
# go to content/Sound/ and are committed with this script; run it again after changing a
# sound. Everything is built from notes: "PITCH/SECONDS" tokens ("C5/0.25", "r/0.5" a rest,
# "C4+E4+G4/1.2" a chord) played by a voice (a sox synth type, or kick / hat / tick).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out="${1:-$root/content/Sound}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=44100
# Peak levels in dBFS. Music and effects play at full volume unless the player turns them
# down, and the mixer clips what its sum pushes past full scale: an effect over the music with
# a button click on top must stay below it (0.50 + 0.25 + 0.22 of full scale), and every
# effect must stand well above the music's level (scripts/sound-check measures both).
effect_peak=-6
click_peak=-12
music_peak=-13
sx() { sox -R -q "$@"; }  # -R: the same bytes on every run
# A fresh scratch file; mktemp because callers use $(tmp), whose subshell would lose a counter.
tmp() { mktemp -p "$work" --suffix=.wav XXXXXX; }

# note FILE SECONDS VOICE PITCH: one note with soft edges so notes join without clicks.
note() {
  local file=$1 dur=$2 voice=$3 pitch=$4
  local release
  release=$(awk -v d="$dur" 'BEGIN { r = d / 2; if (r > 0.08) r = 0.08; print r }')
  if [[ $pitch == r ]]; then
    sx -n -r $rate -c 1 "$file" trim 0 "$dur"
  elif [[ $pitch == *+* ]]; then
    local parts=() p
    for p in ${pitch//+/ }; do
      local f; f=$(tmp); note "$f" "$dur" "$voice" "$p"; parts+=("$f")
    done
    sx -m "${parts[@]}" "$file"
  else
    case $voice in
      kick) sx -n -r $rate -c 1 "$file" synth 0.14 sine 130-45 fade q 0.002 0.14 0.12 pad 0 "$(awk -v d="$dur" 'BEGIN { print (d > 0.14 ? d - 0.14 : 0) }')" trim 0 "$dur" ;;
      hat) sx -n -r $rate -c 1 "$file" synth 0.04 whitenoise vol 0.5 highpass 7000 fade q 0 0.04 0.035 pad 0 "$(awk -v d="$dur" 'BEGIN { print (d > 0.04 ? d - 0.04 : 0) }')" trim 0 "$dur" ;;
      pluck) sx -n -r $rate -c 1 "$file" synth "$dur" pluck "$pitch" fade q 0.002 "$dur" "$release" ;;
      *) sx -n -r $rate -c 1 "$file" synth "$dur" "$voice" "$pitch" fade q 0.006 "$dur" "$release" ;;
    esac
  fi
}

# line FILE VOICE TOKEN...: the notes one after the other.
line() {
  local file=$1 voice=$2 parts=() tok
  shift 2
  for tok in "$@"; do
    local f; f=$(tmp); note "$f" "${tok#*/}" "$voice" "${tok%/*}"; parts+=("$f")
  done
  sx "${parts[@]}" "$file"
}

# repeat N TOKEN...: the tokens N times over (for bars that come back).
repeat() { local n=$1 i; shift; for ((i = 0; i < n; i++)); do echo "$@"; done; }

# mix OUT [-v GAIN] FILE...: mixes the inputs with their gains scaled to add up to 1, so the
# sum cannot clip; the final norm brings the level back up.
mix() {
  local out=$1; shift
  local gains=() files=() total args=() i
  while (( $# )); do
    if [[ $1 == -v ]]; then gains+=("$2"); files+=("$3"); shift 3; else gains+=(1); files+=("$1"); shift; fi
  done
  if (( ${#files[@]} == 1 )); then sx "${files[0]}" "$out"; return; fi
  total=$(printf '%s\n' "${gains[@]}" | awk '{ s += $1 } END { print s }')
  for i in "${!files[@]}"; do
    args+=(-v "$(awk -v g="${gains[$i]}" -v t="$total" 'BEGIN { print g / t }')" "${files[$i]}")
  done
  sx -m "${args[@]}" "$out"
}

# effect_at PEAK STEM MIX-ARGS... -- EFFECTS...: mixes the given inputs (with their -v gains)
# and writes content/Sound/STEM.ogg after the effects, its peak at PEAK dBFS.
effect_at() {
  local peak=$1 stem=$2; shift 2
  local inputs=()
  while [[ $1 != -- ]]; do inputs+=("$1"); shift; done
  shift
  local mixed; mixed=$(tmp)
  mix "$mixed" "${inputs[@]}"
  sx "$mixed" -C 3 "$out/$stem.ogg" gain -h "$@" norm "$peak"
}
effect() { effect_at "$effect_peak" "$@"; }

# music STEM MIX-ARGS...: the same for a loop, written as mono 64 kbit/s MP3.
music() {
  local stem=$1; shift
  local mixed; mixed=$(tmp)
  mix "$mixed" "$@"
  sx "$mixed" -C 64 "$out/$stem.mp3" norm "$music_peak"
}

# ---- effects -------------------------------------------------------------------------------

# 4 Click: a short falling tick for buttons.
a=$(tmp); sx -n -r $rate -c 1 "$a" synth 0.07 sine 1500-700 fade q 0.001 0.07 0.06
effect_at "$click_peak" Click "$a" -- lowpass 6000

# 3 FarmCoins: two bright coin blips, the second a little later.
a=$(tmp); line "$a" square B5/0.07 E6/0.32
b=$(tmp); sx "$a" "$b" pad 0.14
effect FarmCoins -v 1 "$a" -v 0.7 "$b" -- lowpass 5000 reverb 20

# 5 SkillHouse: a quick shimmering arpeggio upwards.
a=$(tmp); line "$a" sine C5/0.06 E5/0.06 G5/0.06 B5/0.06 D6/0.06 G6/0.35
effect SkillHouse "$a" -- tremolo 12 30 reverb 50

# 7 BattleStart: a little fanfare over a bass note.
a=$(tmp); line "$a" sawtooth G4/0.12 G4/0.12 G4/0.12 C5+E5/0.7
b=$(tmp); line "$b" triangle r/0.36 C3/0.7
effect BattleStart -v 0.7 "$a" -v 1 "$b" -- lowpass 3000 reverb 40

# 10 RightJump: a rising ding after a jump to the right pad.
a=$(tmp); line "$a" pluck E5/0.09 A5/0.09 E6/0.45
effect RightJump "$a" -- reverb 30

# 11 WrongJump: a double falling buzz after a jump to the wrong pad.
a=$(tmp); sx -n -r $rate -c 1 "$a" synth 0.18 sawtooth 233-185 fade q 0.005 0.18 0.04
b=$(tmp); sx -n -r $rate -c 1 "$b" synth 0.3 sawtooth 185-117 fade q 0.005 0.3 0.12
c=$(tmp); sx "$a" "$b" "$c"
effect WrongJump "$c" -- lowpass 1400

# 13 Win: a major arpeggio ending on a held chord.
a=$(tmp); line "$a" triangle C5/0.12 E5/0.12 G5/0.12 C6/0.8
b=$(tmp); line "$b" triangle r/0.36 C4+E4+G4/0.8
effect Win -v 1 "$a" -v 0.6 "$b" -- reverb 50

# 14 Lose: a slow falling phrase with a wobbling last note.
a=$(tmp); line "$a" triangle G4/0.28 F#4/0.28 F4/0.28 E4/0.8
effect Lose "$a" -- tremolo 6 40 reverb 30

# 16 Welcome: a soft two-note door chime.
a=$(tmp); sx -n -r $rate -c 1 "$a" synth 0.9 sine E6 fade q 0.003 0.9 0.85
b=$(tmp); sx -n -r $rate -c 1 "$b" synth 1.1 sine C6 fade q 0.003 1.1 1.05 pad 0.3
effect Welcome -v 1 "$a" -v 1 "$b" -- reverb 60

# 17 LevelUp: a fast climbing scale and a ringing top note.
a=$(tmp); line "$a" square C5/0.05 D5/0.05 E5/0.05 F5/0.05 G5/0.05 A5/0.05 B5/0.05 C6/0.5
effect LevelUp "$a" -- lowpass 4000 tremolo 10 20 reverb 40

# 18 WrongStay: a dull thud and a low tone when time ran out on a wrong answer.
a=$(tmp); sx -n -r $rate -c 1 "$a" synth 0.25 sine 150-60 fade q 0.002 0.25 0.2
b=$(tmp); line "$b" triangle r/0.1 D#3/0.45
effect WrongStay -v 1 "$a" -v 0.8 "$b" -- lowpass 2000

# 19 RightStay: one soft ding when time ran out on a right answer.
a=$(tmp); line "$a" pluck A5/0.5
b=$(tmp); sx -n -r $rate -c 1 "$b" synth 0.5 sine A6 fade q 0.003 0.5 0.45
effect RightStay -v 1 "$a" -v 0.3 "$b" -- reverb 30

# ---- music loops ---------------------------------------------------------------------------
# Every line of a loop has the same length, and every note ends softly, so the file joins
# its own start when played looped.

# 1 HomeBgm: relaxed, C Am F G, a beat of 0.3 s, 8 bars.
b=0.3; h=0.15; w=1.2
mel=$(tmp); line "$mel" pluck \
  E5/$b G5/$b E5/$b C5/$b  A4/$h C5/$h E5/0.9  F5/$b A5/$b F5/$b C5/$b  D5/$b G5/$b B4/$h C5/$h D5/$b \
  E5/$b G5/$b C6/$b G5/$b  A5/$b E5/$b C5/$b r/$b  F5/$h E5/$h D5/$b C5/$b A4/$b  B4/$b D5/$b G4/$b r/$b
bass=$(tmp); line "$bass" triangle $(repeat 2 C3/$b C3/$b G3/$b C3/$b A2/$b A2/$b E3/$b A2/$b F2/$b F2/$b C3/$b F2/$b G2/$b G2/$b D3/$b G2/$b)
pad=$(tmp); line "$pad" sine $(repeat 2 C4+E4+G4/$w C4+E4+A4/$w C4+F4+A4/$w B3+D4+G4/$w)
kick=$(tmp); line "$kick" kick $(repeat 16 C/0.6)
music HomeBgm -v 1 "$mel" -v 0.8 "$bass" -v 0.35 "$pad" -v 0.6 "$kick"

# 2 BattleBgm: driving, Am F C G, a beat of 0.2 s, 8 bars with a hi-hat on every half beat.
e=0.1; q=0.2; hb=0.4; w=0.8
mel=$(tmp); line "$mel" square \
  A4/$q C5/$q E5/$q A5/$q  F5/$q E5/$q C5/$hb  G5/$q E5/$q C5/$q E5/$q  D5/$q B4/$q G4/$hb \
  A4/$e B4/$e C5/$e D5/$e E5/$q A5/$q  F5/$q A5/$q C6/$hb  G5/$q E5/$q G5/$q C6/$q  B5/$q G5/$q D5/$hb
bass=$(tmp); line "$bass" sawtooth $(repeat 2 $(repeat 8 A2/$e) $(repeat 8 F2/$e) $(repeat 8 C3/$e) $(repeat 8 G2/$e))
kick=$(tmp); line "$kick" kick $(repeat 32 C/$q)
hat=$(tmp); line "$hat" hat $(repeat 32 r/$e C/$e)
music BattleBgm -v 0.45 "$mel" -v 0.5 "$bass" -v 0.9 "$kick" -v 0.5 "$hat"

# 15 ResultBgm: calm, F G Em Am Dm G C C, a beat of 0.35 s, plucked arpeggios.
b=0.35; w=1.4
arp() { echo "$1/$b $2/$b $3/$b $2/$b"; }
mel=$(tmp); line "$mel" pluck $(arp F4 A4 C5) $(arp G4 B4 D5) $(arp E4 G4 B4) $(arp A4 C5 E5) \
  $(arp D4 F4 A4) $(arp G4 B4 D5) $(arp C5 E5 G5) C6/$b G5/$b E5/$b r/$b
bass=$(tmp); line "$bass" triangle F2/$w G2/$w E2/$w A2/$w D2/$w G2/$w C2/$w C2/$w
pad=$(tmp); line "$pad" sine F4+A4+C5/$w G4+B4+D5/$w E4+G4+B4/$w A4+C5+E5/$w D4+F4+A4/$w G4+B4+D5/$w C4+E4+G4/$w C4+E4+G4/$w
music ResultBgm -v 1 "$mel" -v 0.8 "$bass" -v 0.25 "$pad"

ls -l "$out"
