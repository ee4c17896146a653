#!/bin/bash
# A game in a real window under Xvfb, played with the mouse (xdotool) and recorded, then replayed headless:
# both runs must write the same state. Skipped (77) where Xvfb or xdotool is not installed.
#   xvfb_record_replay.sh QUORVEX WORKDIR
set -u
quorvex=$1
work=$2
fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do echo "--- $log"; tail -20 "$log"; done
  exit 1
}
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb or xdotool is not installed: skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 800x1200x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
# The window's GL driver keeps allocations of its own until exit.
export ASAN_OPTIONS=detect_leaks=0
"$quorvex" --level 1 --seed 7 --data-dir "$work/data" --record "$work/game.rec" --dump-state "$work/live.state" \
  --seconds 10 >"$work/live.log" 2>&1 &
game=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Quorvex$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no game window"
sleep 1
# Level 1: the reds of column 6 under column 1, then the green of column 0 dragged under column 3.
xdotool mousemove --window "$window" 520 700 click 1 sleep 0.6 mousemove --window "$window" 120 700 click 1
sleep 1.5
xdotool mousemove --window "$window" 40 700 mousedown 1 sleep 0.2 mousemove --window "$window" 200 700 \
  sleep 0.2 mousemove --window "$window" 280 700 sleep 0.1 mouseup 1
wait "$game" || fail "the windowed game failed"
grep -q ' down ' "$work/game.rec" || fail "no touch was recorded"
grep -q ' move ' "$work/game.rec" || fail "the drag was not recorded"
"$quorvex" --headless --replay "$work/game.rec" --dump-state "$work/replay.state" >"$work/replay.log" 2>&1 ||
  fail "the replay failed"
cmp "$work/live.state" "$work/replay.state" || fail "the replay ended in another state"
echo "recorded $(grep -c ' down ' "$work/game.rec") touches; the replay wrote the same state"
