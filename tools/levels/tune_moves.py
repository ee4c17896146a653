#!/usr/bin/env python3
"""Fits the move limits at a person's pace (2 s a move) on seeds 1-20, and rewrites the level files.

levelcheck plays every level without move limits; a level's limit is then the number of moves within which
the bot finished the share of its games that the design aims at (make_levels.py's "target"), so the win rate
lands near the target. The limit also leaves room for three stars: more than six moves left in a fifth of
the quickest wins. The figures are then reported on seeds 21-60 by `levelcheck --all`, which nobody tuned for.

  tune_moves.py LEVELCHECK [--jobs N] [--passes N] [--levels 1-69]
e.g. tools/levels/tune_moves.py build/release/tools/levelcheck/levelcheck --jobs 4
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

PACE = "2"
SEEDS, FIRST_SEED = 20, 1
THREE_STAR_ROOM = 7  # moves left above which a win earns three stars
THREE_STAR_SHARE = 0.4  # of the wins on the fitting seeds, so that a fifth holds on unseen ones


def needed_moves(games_csv):
    """Level index → moves of each game, None for a game the bot did not finish."""
    needed = {}
    with open(games_csv) as f:
        for row in csv.DictReader(f):
            moves = int(row["moves"]) if row["won"] == "1" else None
            needed.setdefault(int(row["level"]) - 1, []).append(moves)
    return needed


def limit_for(index, games):
    target = make_levels.L[index]["target"]
    finished = sorted(m for m in games if m is not None)
    if not finished:
        return None
    # The k-th quickest game of n wins with the limit; a target of 1 gets four moves to spare for the unseen
    # seeds.
    k = max(1, math.ceil(target * len(games) - 1e-9))
    limit = finished[min(k, len(finished)) - 1] + (4 if k >= len(games) else 0)
    quick = finished[max(0, math.ceil(THREE_STAR_SHARE * min(k, len(finished))) - 1)]
    return math.ceil(max(limit, quick + THREE_STAR_ROOM) * (1 + make_levels.spare(index)))


def play(levelcheck, args, levels, games_csv):
    command = [levelcheck, "--levels", args.levels, "--seeds", str(SEEDS), "--first-seed", str(FIRST_SEED),
               "--think", PACE, "--jobs", str(args.jobs), "--games", games_csv]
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
        json.dump(dict(sorted(limits.items(), key=lambda kv: int(kv[0]))), f, indent=1)
        f.write("\n")
    subprocess.run([sys.executable, os.path.join(make_levels.HERE, "make_levels.py")], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levelcheck")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--passes", type=int, default=2, help="corrections after the first measure (2)")
    parser.add_argument("--levels", default="1-69", help="the levels to fit (1-69)")
    args = parser.parse_args()
    limits = {}
    if os.path.exists(make_levels.MOVE_LIMITS):
        with open(make_levels.MOVE_LIMITS) as f:
            limits = json.load(f)
    with tempfile.TemporaryDirectory() as tmp:
        levels, games_csv = os.path.join(tmp, "levels"), os.path.join(tmp, "games.csv")
        subprocess.run([sys.executable, os.path.join(make_levels.HERE, "make_levels.py"), "--no-move-limits",
                        levels], check=True)
        play(args.levelcheck, args, levels, games_csv)
        needed = needed_moves(games_csv)
        for index in needed:
            limit = limit_for(index, needed[index])
            if limit is None:
                print(f"level {index + 1}: the bot finished no game without a move limit; make it easier")
                limit = 60
            limits[str(index)] = limit
        # A limit changes how the bot plays (it avoids drops that break nothing), so the rate it reaches with
        # the limit is measured: a level well below its aim gets more moves; one above it gets the moves of
        # its k-th quickest win. The level files are those of the limits so far (written into the sources,
        # read before the build's copy).
        for _ in range(args.passes):
            write_limits(limits)
            play(args.levelcheck, args, os.path.join(make_levels.ROOT, "assets", "levels"), games_csv)
            rates, wins = win_rates(games_csv), needed_moves(games_csv)
            for index in rates:
                key, target = str(index), make_levels.L[index]["target"]
                rate = rates[index]
                if rate < target - 0.05:
                    limits[key] += max(2, round(limits[key] * (target - rate)))
                elif rate > target:
                    better = limit_for(index, wins[index])
                    if better:
                        limits[key] = min(limits[key], better)
    write_limits(limits)
    for key in sorted(limits, key=int):
        print(f"level {int(key) + 1}: {limits[key]} moves (aiming at {make_levels.L[int(key)]['target']:.0%})")


if __name__ == "__main__":
    main()
