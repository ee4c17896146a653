#!/usr/bin/env python3
"""Measures the move limits of the levels that have one, and rewrites the level files with them.

levelcheck plays every level without move limits; a level's limit is then the number of moves within which
the bot finished the share of its games that the design aims at (make_levels.py's "target"), so the checker's
win rate lands near the target. Levels among the first thirty keep room for a three-star win (more than six
moves left in the bot's quickest game).

  tune_moves.py LEVELCHECK [--seeds N] [--jobs N]
e.g. tools/levels/tune_moves.py build/release/tools/levelcheck/levelcheck
"""
import argparse
import csv
import json
import math
import os
import subprocess
import sys
import tempfile

import make_levels

THREE_STAR_LEVELS = 30
THREE_STAR_ROOM = 7  # moves left above which a win earns three stars


def needed_moves(games_csv):
    """Level index → moves of each game, None for a game the bot did not finish."""
    needed = {}
    with open(games_csv) as f:
        for row in csv.DictReader(f):
            moves = int(row["moves"]) if row["won"] == "1" else None
            needed.setdefault(int(row["level"]) - 1, []).append(moves)
    return needed


def limit_for(target, games, index):
    finished = sorted(m for m in games if m is not None)
    if not finished:
        return None
    # The k-th quickest game of n wins with the limit; a target of 1 gets two moves to spare.
    k = max(1, math.ceil(target * len(games) - 1e-9))
    limit = finished[min(k, len(finished)) - 1] + (2 if k >= len(games) else 0)
    if index < THREE_STAR_LEVELS:
        limit = max(limit, finished[0] + THREE_STAR_ROOM)
    return limit


def play(levelcheck, args, levels, games_csv):
    command = [levelcheck, "--levels", "1-69", "--seeds", str(args.seeds), "--jobs", str(args.jobs), "--games",
               games_csv]
    if levels:
        command += ["--level-dir", levels]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def win_rates(games_csv):
    wins = {}
    with open(games_csv) as f:
        for row in csv.DictReader(f):
            wins.setdefault(int(row["level"]) - 1, []).append(row["won"] == "1")
    return {index: sum(w) / len(w) for index, w in wins.items()}


def write_limits(limits):
    with open(make_levels.MOVE_LIMITS, "w") as f:
        json.dump(limits, f, indent=1)
        f.write("\n")
    subprocess.run([sys.executable, os.path.join(make_levels.HERE, "make_levels.py")], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levelcheck")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--passes", type=int, default=2, help="corrections after the first measure (2)")
    args = parser.parse_args()
    designs = [make_levels.design(index) for index in range(69)]
    with tempfile.TemporaryDirectory() as tmp:
        levels, games_csv = os.path.join(tmp, "levels"), os.path.join(tmp, "games.csv")
        subprocess.run([sys.executable, os.path.join(make_levels.HERE, "make_levels.py"), "--no-move-limits",
                        levels], check=True)
        play(args.levelcheck, args, levels, games_csv)
        needed = needed_moves(games_csv)
        limits = {}
        for d in designs:
            if not d["moveLimit"]:
                continue
            limit = limit_for(d["target"], needed.get(d["index"], []), d["index"])
            if limit is None:
                sys.exit(f"level {d['index'] + 1}: the bot finished no game without a move limit; make it easier")
            limits[str(d["index"])] = limit
        # A limit changes how the bot plays (it avoids drops that break nothing), so the rate it reaches with
        # the limit is measured: a level well below its aim gets more moves; one above it gets the moves of
        # its k-th quickest win, which is exact, as the bot's choices do not depend on the moves left. The
        # level files are those of the limits so far (written into the sources, read before the build's copy).
        for _ in range(args.passes):
            write_limits(limits)
            play(args.levelcheck, args, os.path.join(make_levels.HERE, "..", "..", "assets", "levels"), games_csv)
            rates, wins = win_rates(games_csv), needed_moves(games_csv)
            for d in designs:
                key = str(d["index"])
                if key not in limits:
                    continue
                rate = rates.get(d["index"], 1)
                if rate < d["target"] - 0.05:
                    limits[key] += max(2, round(limits[key] * (d["target"] - rate)))
                elif rate > d["target"]:
                    limits[key] = min(limits[key], limit_for(d["target"], wins[d["index"]], d["index"]))
    write_limits(limits)
    for d in designs:
        if str(d["index"]) in limits:
            print(f"level {d['index'] + 1}: {limits[str(d['index'])]} moves (aiming at {d['target']:.0%})")


if __name__ == "__main__":
    main()
