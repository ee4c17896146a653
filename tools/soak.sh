#!/usr/bin/env bash
# The soak: scripted random play, headless, for MINUTES of wall-clock time (default 2), sampling resident
# memory, open files and the engine's texture count every SAMPLE seconds (default: 60, or 10 for runs
# of 5 minutes or less). Prints the samples and the growth after the first sample.
#   tools/soak.sh [MINUTES] [path/to/quorvex]      (default: build/release/app/quorvex, else build/dev)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-2}"
game="${2:-}"
if [ -z "$game" ]; then
  game="$root/build/release/app/quorvex"
  [ -x "$game" ] || game="$root/build/dev/app/quorvex"
fi
sample=60
[ "$minutes" -le 5 ] && sample=10
work="$(mktemp -d /tmp/quorvex-soak.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# One lift and drop every 0.4 s of play, from a random column's foot to another column, now and then a
# tap anywhere (the windows' buttons). The game runs as fast as it can, so the script covers a day of play.
awk -v seed="${SOAK_SEED:-1}" 'BEGIN {
  srand(seed)
  for (t = 1; t < 86000; t += 0.4) {
    x = 40 + int(rand() * 8) * 80; y = 300 + rand() * 700
    printf "%.2f down %d %d\n", t, x, y
    if (rand() < 0.8) printf "%.2f move %d %d\n", t + 0.1, 40 + int(rand() * 8) * 80, y
    else printf "%.2f move %d %d\n", t + 0.1, rand() * 640, rand() * 1136
    printf "%.2f up %d %d\n", t + 0.2, 40 + int(rand() * 8) * 80, y
  }
}' >"$work/play.txt"

timeout -s INT "$((minutes * 60))" "$game" --headless --data-dir "$work/data" --seed "${SOAK_SEED:-1}" \
  --seconds 86000 --input "$work/play.txt" --stats-every "$sample" >"$work/log.txt" 2>&1 || true

grep '^Stats:' "$work/log.txt" | sed 's/^Stats: //'
awk '/^Stats:/ { gsub(",", ""); rss[n+0] = $5; files[n+0] = $9; tex[n+0] = $11; n++ }
  END {
    if (n < 2) { print "too few samples"; exit 1 }
    printf "after the first sample: resident %+d KiB, open files %+d, textures %+d over %d samples\n",
           rss[n-1] - rss[0], files[n-1] - files[0], tex[n-1] - tex[0], n
  }' "$work/log.txt"
