#!/usr/bin/env python3
"""Writes assets/levels/Level_001.xml .. Level_069.xml from the design table below.

The table is the levels' design: goals, colours, row time and move limits rise through each stretch between
two boss levels; each boss is a peak and the level after it a breather. Boards are random cells (77) that the
game fills from its seed, with a few placed bricks: the first lesson's layout, the brick each special-brick
lesson points at, holes, frozen bricks and cracked bricks.

A level with a move limit has a win rate it aims at; the limit itself comes from move_limits.json, which
tune_moves.py measures by letting levelcheck play the levels without limits. Retune here, run tune_moves.py
(it rewrites the files), then check with levelcheck --all.

  make_levels.py                      writes the shipped files
  make_levels.py --no-move-limits DIR writes the same levels without move limits into DIR (for tune_moves.py)
"""
import json
import os
import random
import sys

BOSSES = [9, 16, 23, 30, 38, 48, 58, 68]
LIGHTNING, METAL, CRACKED, BOMB = 10, 11, 17, 24  # the lesson of each kind; none of it before
FROZEN = 9                                         # the first freeze
R, HOLE, LIGHT, STEEL, CRACK, BOMBK = 77, 11, 7, 8, 9, 10
HERE = os.path.dirname(os.path.abspath(__file__))
MOVE_LIMITS = os.path.join(HERE, "move_limits.json")


def first_lesson():
    # Column 6's foot run (two reds, the highlighted foot at index 4) goes under column 1, whose red at index 2
    # and column 0's red at index 3 complete a group of four.
    g, b, y, r = 3, 2, 5, 1
    return [
        [b, g, y, r, g],
        [g, b, r],
        [y, y, b, g, b],
        [b, g, y, g],
        [g, b, b, y, g],
        [y, g, g, b],
        [g, y, b, r, r],
        [b, b, g, y, b],
    ]


def stretch(index):
    """(stretch number, position 0..1 inside it, is boss, is breather)."""
    edges = [-1] + BOSSES
    for s in range(len(BOSSES)):
        lo, hi = edges[s] + 1, BOSSES[s]
        if lo <= index <= hi:
            return s, (index - lo) / max(1, hi - lo), index == hi, index == lo and s > 0
    return len(BOSSES) - 1, 1.0, False, False


def design(index):
    s, pos, boss, breather = stretch(index)
    rnd = random.Random(1000 + index)
    d = {"index": index}
    # Difficulty 0..1 across the game, with the saw-tooth of the stretches on top.
    base = index / 68
    level = min(1.0, 0.65 * base + 0.35 * pos * (0.4 + 0.6 * base))
    if breather:
        level *= 0.6
    # Three colours on the very first levels, then four, with a three-colour breather now and then.
    d["randColor"] = 3 if index < 3 or index == 5 else 4 if index < 26 else 5 if level > 0.55 else 4
    d["rowTime"] = round(16 - 7 * level - (1.0 if boss else 0), 1)
    d["height"] = 4 + int(round(4 * level)) + (1 if boss else 0)
    d["lights"] = 0 if index < LIGHTNING else 1 + int(2 * level)
    d["steal"] = 0 if index < METAL else int(1 + 3 * level * rnd.random())
    d["bombs"] = 0 if index < BOMB else 1 + int(2 * level * rnd.random())
    d["maxScore"] = d["maxStep"] = d["boss"] = d["freez"] = d["bossColors"] = 0
    d["collect"], d["crackLevel"] = [], False
    d["moveLimit"] = False
    if boss:
        d["boss"] = 12 + int(26 * level)
        d["bossColors"] = 1 if index < 20 else 2
        d["freez"] = 5 if index == FROZEN else max(3, 6 - int(3 * level))
        d["moveLimit"] = True
        # The first boss still belongs to the ten levels nearly everyone wins; later bosses are peaks.
        d["target"] = 0.9 if index == FROZEN else round(0.65 - 0.2 * base, 2)
        return d
    kind = ["score", "collect", "score", "collect", "crack"][(index + rnd.randrange(2)) % 5]
    if index < CRACKED and kind == "crack":
        kind = "collect"
    if index == CRACKED:
        kind = "crack"
    if index == 0:
        kind = "score"  # the first lesson's break already counts toward it, whatever colour the seed draws
    if kind == "score":
        d["maxScore"] = 200 if index == 0 else int(round((300 + 1100 * level) / 50)) * 50
    elif kind == "collect":
        n = 1 if index < 4 else 2 if level < 0.6 else 3
        d["collect"] = [8 + int(16 * level) + rnd.randrange(4) for _ in range(n)]
    else:
        d["crackLevel"] = True
    # Move limits: a taste on two score levels among the first, then on about two levels in three.
    d["moveLimit"] = index in (4, 7) or (index >= 12 and (index % 3 != 1 or kind == "crack"))
    if not d["moveLimit"]:
        # The rows are the only clock of a level without a move limit: they come a little slower there, and
        # five colours (which can leave a board without a match for long) only come with a tuned move limit.
        d["rowTime"] = round(d["rowTime"] + 1.5, 1)
        d["randColor"] = min(d["randColor"], 4)
    # Each stretch gets harder toward its boss; the whole game a little harder toward its end.
    d["target"] = 1.0 if index < 12 else round(1.0 - 0.05 * pos - 0.05 * base, 2)
    return d


def move_limit(d, limits):
    """The tuned limit when there is one, else a guess: the bot breaks about one goal brick, or ten points,
    a move."""
    if not d["moveLimit"]:
        return 0
    if str(d["index"]) in limits:
        return limits[str(d["index"])]
    if d["boss"]:
        return 40 + d["boss"]
    need = d["maxScore"] / 10 if d["maxScore"] else sum(d["collect"]) if d["collect"] else 12
    return max(20, int(need * 1.6)) + 10


def board(d):
    index = d["index"]
    if index == 0:
        return [[(k, 0, 0) for k in col] for col in first_lesson()]
    rnd = random.Random(index)
    cols = []
    for c in range(8):
        h = max(2, min(12, d["height"] + rnd.choice([-1, 0, 0, 1])))
        cols.append([(R, 0, 0) for _ in range(h)])
    # Holes on every level from the second to the first boss, then on every other level: a gap inside a
    # column keeps the bricks below it in their rows.
    if 1 <= index <= FROZEN or index % 2 == 0:
        holes, tries = 1 + index % 3, 0
        while holes and tries < 50:
            tries += 1
            c = rnd.randrange(8)
            if len(cols[c]) > 3:
                cols[c][rnd.randrange(1, len(cols[c]) - 1)] = (HOLE, 0, 0)
                holes -= 1
    if index >= FROZEN + 1 and index % 3 == 0:
        for _ in range(2):
            c = rnd.randrange(8)
            cols[c][rnd.randrange(len(cols[c]))] = (R, 1, 0)
    if index == LIGHTNING or (index > LIGHTNING and index % 5 == 0):
        cols[3][len(cols[3]) - 1] = (LIGHT, 0, 0)
    if index == METAL or (index > METAL and index % 4 == 3):
        cols[5][len(cols[5]) // 2] = (STEEL, 0, 0)
    if d["crackLevel"] or (index > CRACKED and index % 6 == 1):
        for c in ([1, 6] if index < 40 else [1, 3, 6]):
            row = min(len(cols[c]) - 1, 2 + rnd.randrange(3))
            cols[c][row] = (CRACK, 0, rnd.randrange(3) if index > CRACKED else 1)
    if index == BOMB or (index > BOMB and index % 4 == 0):
        cols[2][len(cols[2]) - 1] = (BOMBK, 0, 0)
    return cols


def xml(d, cols):
    p = [f'maxScore="{d["maxScore"]}"', f'maxStep="{d["maxStep"]}"', f'randColor="{d["randColor"]}"',
         f'ADD_ONE_ROW_TIME="{d["rowTime"]:g}"']
    for name, key in [("maxLights", "lights"), ("maxBombs", "bombs"), ("maxSteal", "steal")]:
        if d[key]:
            p.append(f'{name}="{d[key]}"')
    if d["boss"]:
        p += [f'maxBossHealth="{d["boss"]}"', f'bossMaxColors="{d["bossColors"]}"', f'freezStep="{d["freez"]}"']
    if d["collect"]:
        p.append(f'maxColors="{len(d["collect"])}"')
    if d["crackLevel"]:
        p.append('crackLevel="1"')
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<param " + " ".join(p) + "/>", "<briks>"]
    for c, col in enumerate(cols):
        lines.append(f"  <c{c}>" + ",".join(f"{k},{f},{cr}" for k, f, cr in col) + f"</c{c}>")
    lines.append("</briks>")
    goals = " ".join(f'i{j}="{n}"' for j, n in enumerate(d["collect"]))
    lines.append(f"<collect {goals}/>" if goals else "<collect/>")
    return "\n".join(lines) + "\n"


def main():
    out = os.path.join(HERE, "..", "..", "assets", "levels")
    limits = {}
    unlimited = len(sys.argv) == 3 and sys.argv[1] == "--no-move-limits"
    if unlimited:
        out = sys.argv[2]
        os.makedirs(out, exist_ok=True)
    elif len(sys.argv) != 1:
        sys.exit(__doc__)
    elif os.path.exists(MOVE_LIMITS):
        with open(MOVE_LIMITS) as f:
            limits = json.load(f)
    for index in range(69):
        d = design(index)
        d["maxStep"] = 0 if unlimited else move_limit(d, limits)
        with open(os.path.join(out, f"Level_{index + 1:03d}.xml"), "w") as f:
            f.write(xml(d, board(d)))


if __name__ == "__main__":
    main()
