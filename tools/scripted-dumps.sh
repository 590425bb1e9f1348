#!/usr/bin/env bash
# Plays a fixed set of headless scripted runs of the built game and keeps their frame dumps:
# the opening and the menu, every board, free play of each puzzle of the list with the wheel
# turned both ways, and the quest from a new game to the end room. A change that must not alter
# what a player sees is checked by comparing two such folders (before and after):
#
#     tools/scripted-dumps.sh build/release /tmp/before
#     ... change, rebuild ...
#     tools/scripted-dumps.sh build/release /tmp/after
#     diff -r /tmp/before /tmp/after && echo identical
#
# BUILD is a build folder holding the game (quellora) and its data folder (data); OUT receives one
# folder per run, with the run's exit code and what it printed.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD OUT" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
puzzles=${QUELLORA_DUMP_PUZZLES:-24}

# One run: a fresh copy of the data folder, settings and saves of its own, a window (-s).
run() {
  local name=$1 script=$2
  local dir="$out/$name" work
  work=$(mktemp -d)
  mkdir -p "$dir"
  cp -r "$build/data" "$work/data"
  printf '%s' "$script" > "$work/script.txt"
  local status=0
  (cd "$work/data" && env -u QUELLORA_DEBUG QUELLORA_BACKEND=headless SDL_AUDIODRIVER=dummy \
     QUELLORA_SCRIPT="$work/script.txt" QUELLORA_DUMP="$dir" QUELLORA_SETTINGS="$work/settings.conf" \
     XDG_DATA_HOME="$work" "$build/quellora" -s > "$dir/output.txt" 2>&1) || status=$?
  echo "$status" > "$dir/exit.txt"
  rm -rf "$work"
}

# Every Nth frame from FIRST to LAST dumped as NAME-FRAME, merged into a script by frame.
with_dumps() {
  local script=$1 name=$2 first=$3 last=$4 step=$5
  { printf '%s' "$script"; for ((f = first; f <= last; f += step)); do echo "$f dump $name-$f"; done; } |
    grep -v '^#' | sort -s -n -k1,1
}

# The opening, the menu and its boards (no player yet: continue is not offered).
menu_script='432 key SPACE
500 char Fox
540 key ESCAPE
620 key RIGHT
680 key RIGHT
740 key SPACE
800 key ESCAPE
870 key RIGHT
930 key SPACE
1000 key ESCAPE
1070 key F3
1130 key ESCAPE
1200 keydown RETURN
1230 keyup RETURN
1330 key ESCAPE
1400 key ESCAPE
1440 key ESCAPE
'
run menu "$(with_dumps "$menu_script" menu 20 1480 20)" &

# Free play of each puzzle: chosen on the board, the wheel turned left, then right, then braked.
for ((i = 0; i < puzzles; i++)); do
  script="432 key RIGHT
492 key SPACE
"
  for ((k = 0; k < i; k++)); do script+="$((560 + k * 2)) key RIGHT
"; done
  start=$((620 + i * 2))
  script+="$start key RETURN
$((start + 200)) keydown LEFT
$((start + 260)) keyup LEFT
$((start + 320)) keydown RIGHT
$((start + 420)) keyup RIGHT
$((start + 430)) key SPACE
$((start + 600)) key ESCAPE
$((start + 620)) key RETURN
$((start + 900)) quit
"
  run "puzzle-$i" "$(with_dumps "$script" puzzle "$((start + 100))" "$((start + 890))" 30)" &
  # A few at a time: each run is one busy process.
  if (( i % 8 == 7 )); then wait; fi
done

# The quest, from a new game to the end room (the questplay run of the tests).
quest_script=$(cat "$here/tests/tools/questplay.script")$'\n'
quest_end=$(grep -v '^#' <<< "$quest_script" | awk 'NF { last = $1 } END { print last }')
run quest "$(with_dumps "$quest_script" quest 440 "$quest_end" 40)" &
wait
echo "dumps in $out: $(find "$out" -name '*.png' | wc -l) pictures"
