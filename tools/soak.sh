#!/usr/bin/env bash
# The soak: scripted random play, headless, for MINUTES of wall-clock time (default 2), sampling resident
# memory, open files and the engine's texture count every SAMPLE seconds (60, or 10 for runs of 5 minutes
# or less). A game that ends (a lost level with nothing left to tap) is started again with the next seed:
# each start is a "life", and growth is reported within each life after its warm-up (its first two samples).
#   tools/soak.sh [MINUTES] [path/to/quorvex]      (default: build/release/app/quorvex, else build/dev)
# SOAK_DT is the play time per frame (default 0.0002 s: small steps make one level last minutes of wall
# time, so a life is long enough to show growth); SOAK_LIFE is the play time of one life (default 5000 s,
# about one level of random play); SOAK_SAMPLE overrides the sampling interval.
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
sample="${SOAK_SAMPLE:-$sample}"
work="$(mktemp -d /tmp/quorvex-soak.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# Mostly a lift at a random column's foot dropped under another column, every 0.4 s of play; now and
# then the menu button or a tap anywhere (the windows' buttons).
script() {
  awk -v seed="$1" 'BEGIN {
    srand(seed)
    for (t = 1; t < 86000; t += 0.4) {
      r = rand()
      if (r < 0.8) {
        x = 40 + int(rand() * 8) * 80; y = 300 + rand() * 700
        printf "%.2f down %d %d\n%.2f move %d %d\n", t, x, y, t + 0.1, 40 + int(rand() * 8) * 80, y
        printf "%.2f up %d %d\n", t + 0.2, 40 + int(rand() * 8) * 80, y
      } else if (r < 0.83) {
        printf "%.2f down 593 35\n%.2f up 593 35\n", t, t + 0.1
      } else {
        x = rand() * 640; y = rand() * 1136
        printf "%.2f down %d %d\n%.2f up %d %d\n", t, x, y, t + 0.1, x, y
      }
    }
  }'
}

end=$((SECONDS + minutes * 60))
life=0
while [ "$SECONDS" -lt "$end" ]; do
  life=$((life + 1))
  script "$life" >"$work/play.txt"
  rm -rf "$work/data"
  timeout -s INT "$((end - SECONDS))" "$game" --headless --data-dir "$work/data" --seed "$life" \
    --fixed-dt "${SOAK_DT:-0.0002}" --seconds "${SOAK_LIFE:-5000}" --input "$work/play.txt" --stats-every "$sample" \
    >"$work/life.txt" 2>&1 || true
  grep '^Stats:' "$work/life.txt" | sed "s/^Stats: /life $life: /" | tee -a "$work/stats.txt"
done

awk '{ gsub(",", ""); gsub(":", ""); life = $2; rss = $6; files = $10; tex = $12
       samples[life]++
       if (samples[life] == 1) order[n++] = life
       if (samples[life] == 2) { first[life] = rss; ffiles[life] = files; ftex[life] = tex }
       last[life] = rss; lfiles[life] = files; ltex[life] = tex }
  END {
    for (i = 0; i < n; i++) {
      l = order[i]
      if (samples[l] < 3) continue
      printf "life %s: %d samples, resident %+d KiB, open files %+d, textures %+d after its warm-up\n",
             l, samples[l], last[l] - first[l], lfiles[l] - ffiles[l], ltex[l] - ftex[l]
    }
  }' "$work/stats.txt"
