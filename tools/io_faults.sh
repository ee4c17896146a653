#!/usr/bin/env bash
# The I/O fault table: runs the real game headless against a data folder on a full file system, a
# read-only one, a data folder replaced by a file, and a store held by another running game, and prints
# for each what the game said and what is on disk afterwards.
#   tools/io_faults.sh [path/to/quorvex]      (default: build/dev/app/quorvex)
# Mounts happen in a private mount namespace: as root directly, otherwise as a mapped root user.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$root/build/dev/app/quorvex}")"
work="$(mktemp -d /tmp/quorvex-io-faults.XXXXXX)"
trap 'rm -rf "$work"' EXIT

if [ "${QV_IN_NAMESPACE:-}" != 1 ]; then
  ns=(unshare -m --propagation private)
  [ "$(id -u)" -eq 0 ] || ns=(unshare -rm --propagation private)
  exec env QV_IN_NAMESPACE=1 "${ns[@]}" "$0" "$game"
fi

# A store with progress in it, as the game leaves it.
seed_store() {
  python3 - "$1" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("PRAGMA journal_mode=WAL")
c.execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
c.executemany("INSERT INTO kv VALUES (?, ?)",
              [("levelsCount", "1"), ("coinsCount", "77"), ("starsCount0", "2"), ("scoreValue0", "1234")])
c.commit()
c.close()
PY
}

# "intact" when the store still holds the seeded values and passes the integrity check.
disk_state() {
  local dir="$1"
  local aside
  aside=$(find "$dir" -maxdepth 1 \( -name '*.corrupt-*' -o -name '*.foreign-*' \) 2>/dev/null | wc -l)
  python3 - "$dir/progress.db" "$aside" <<'PY'
import sqlite3, sys
path, aside = sys.argv[1], sys.argv[2]
try:
    c = sqlite3.connect(f"file:{path}?immutable=1", uri=True)
    ok = c.execute("PRAGMA integrity_check").fetchone()[0]
    kv = dict(c.execute("SELECT key, value FROM kv").fetchall())
    kept = all(kv.get(k) == v for k, v in [("coinsCount", "77"), ("starsCount0", "2"), ("scoreValue0", "1234")])
    print(f"integrity {ok}, seeded values {'kept' if kept else 'CHANGED'}, {aside} files set aside")
except Exception as e:
    print(f"no readable store ({e}), {aside} files set aside")
PY
}

run_game() {
  local dir="$1"
  shift
  local out status
  set +e
  out=$("$game" --headless --data-dir "$dir" --seconds 2 "$@" 2>&1)
  status=$?
  set -e
  local said
  said=$(grep -E '^Store:' <<<"$out" | sed 's/"[^"]*"/"…"/g' | paste -sd ' ' || true)
  echo "exit $status, ran: $(grep -c '^Ran ' <<<"$out") | ${said:-nothing said}"
}

row() { printf '| %s | %s | %s |\n' "$1" "$2" "$3"; }

echo "| fault | what the player sees (exit, log) | on disk after |"
echo "|---|---|---|"

full="$work/full"
mkdir -p "$full"
mount -t tmpfs -o size=128k tmpfs "$full"
seed_store "$full/progress.db"
dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
row "data folder on a full file system" "$(run_game "$full")" "$(disk_state "$full")"
umount "$full"

readonly_dir="$work/readonly"
mkdir -p "$readonly_dir"
mount -t tmpfs -o size=1m tmpfs "$readonly_dir"
seed_store "$readonly_dir/progress.db"
mount -o remount,ro "$readonly_dir"
row "data folder read-only" "$(run_game "$readonly_dir")" "$(disk_state "$readonly_dir")"
umount "$readonly_dir"

touch "$work/a-file"
row "data folder replaced by a file" "$(run_game "$work/a-file")" "the file is untouched: $(stat -c %s "$work/a-file") bytes"

held="$work/held"
mkdir -p "$held"
seed_store "$held/progress.db"
python3 - "$held/progress.db" <<'PY' &
import sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("PRAGMA locking_mode=EXCLUSIVE")
c.execute("BEGIN EXCLUSIVE")
time.sleep(12)
PY
holder=$!
sleep 0.5
said=$(run_game "$held")
wait "$holder"
row "store held by another running game (past the wait)" "$said" "$(disk_state "$held")"

two="$work/two"
mkdir -p "$two"
seed_store "$two/progress.db"
first=$(mktemp)
run_game "$two" >"$first" &
second=$(run_game "$two")
wait
row "two games started at once on one data folder" "first: $(cat "$first"); second: $second" "$(disk_state "$two")"
rm -f "$first"
