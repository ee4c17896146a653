#!/bin/bash
# The checker's games are honest: a sample of levels (an early one, the freeze lesson's boss, a later boss,
# the bomb lesson) is played by levelcheck at a person's pace and recorded; the real program replays every
# won game, which must end won with the stars the checker claims and the moves it counted.
#   replay_sample.sh LEVELCHECK QUORVEX WORKDIR
set -u
levelcheck=$1
quorvex=$2
work=$3
rm -rf "$work"
mkdir -p "$work/rec"
fail() {
  echo "FAIL: $*"
  exit 1
}
"$levelcheck" --levels 3,10,17,25 --first-seed 21 --seeds 4 --paces 2 --jobs 4 --record-dir "$work/rec" \
  --games "$work/games.csv" >"$work/table.md" || fail "levelcheck failed: $(cat "$work/table.md")"
wins=0
bosswins=0
# level,seed,won,stars,moves,seconds,cause,think,peak
while IFS=, read -r level seed won stars moves _ _ think _; do
  [ "$won" = 1 ] || continue
  name=$(printf 'level_%03d_seed_%s_think_%s.rec' "$level" "$seed" "$think")
  "$quorvex" --headless --replay "$work/rec/$name" --dump-state "$work/state" >"$work/replay.log" 2>&1 ||
    fail "$name: the replay failed: $(tail -3 "$work/replay.log")"
  # The dump: the board's height n, n board lines, score, moves left, goals left, boss health, result,
  # reason, stars.
  n=$(head -1 "$work/state")
  result=$(sed -n "$((n + 6))p" "$work/state")
  replayed=$(sed -n "$((n + 8))p" "$work/state")
  [ "$result" = won ] || fail "$name: the checker won it, the replay ends $result"
  [ "$replayed" = "$stars" ] || fail "$name: the checker claims $stars stars, the replay earned $replayed"
  limit=$(grep -o 'maxStep="[0-9]*"' "$(dirname "$quorvex")/../assets/Level_$(printf %03d "$level").xml" |
    grep -o '[0-9]*')
  if [ "${limit:-0}" -gt 0 ]; then
    left=$(sed -n "$((n + 3))p" "$work/state")
    [ $((limit - left)) = "$moves" ] ||
      fail "$name: the checker counted $moves moves, the replay used $((limit - left)) of $limit"
  fi
  wins=$((wins + 1))
  if [ "$level" = 10 ] || [ "$level" = 17 ]; then bosswins=$((bosswins + 1)); fi
done < <(tail -n +2 "$work/games.csv")
[ "$wins" -ge 6 ] || fail "only $wins won games to replay"
[ "$bosswins" -ge 1 ] || fail "only $bosswins won boss games to replay"
echo "$wins won games replayed to the same end, $bosswins of them on boss levels"
