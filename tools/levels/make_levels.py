#!/usr/bin/env python3
"""Writes assets/levels/Level_001.xml .. Level_069.xml from the design table below, and docs/levels.md.

Every level is designed: its column heights make a figure or a problem, placed bricks (holes, special bricks,
ice, cracked bricks) sit where its idea needs them, and random cells (77) are where chance belongs. Each has
one line of intent. The first levels teach; each special kind gets its lesson level and a few levels that
explore it; a boss closes each stretch, which grows harder toward it.

A level's move limit comes from move_limits.json, which tune_moves.py fits at a person's pace (2 s a move)
on seeds 1-20 so that the level is won about as often as its `target` says. The figures in docs/levels.md
come from a full levelcheck run on the unseen seeds 21-60 (docs/levelcheck.csv).

  make_levels.py                      writes the shipped files and docs/levels.md
  make_levels.py --no-move-limits DIR writes the same levels without move limits into DIR (for tune_moves.py)
"""
import csv
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
MOVE_LIMITS = os.path.join(HERE, "move_limits.json")
BOSSES = [9, 16, 23, 30, 38, 48, 58, 68]
R, HOLE, LIGHT, METAL, CRACK, BOMB = 77, 11, 7, 8, 9, 10


def spare(index):
    """The share of moves added to a fitted limit: the first stretch teaches, so nearly everyone wins it
    (its boss by the fit alone, a little less often)."""
    return 0.3 if index < 9 else 0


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


# One row per level: heights of the eight columns (top to foot), colours, seconds between rows, the goal
# ("score N", "collect N,N", "crack", "crack+collect N", "boss HEALTH COLOURS FREEZE"), the caps of random
# special bricks (lights, bombs, metal), the placed bricks, the win rate aimed at, and the intent.
# Placed bricks: (column, row, kind[, crack]) with row counted from the top, or a negative row counted from
# the foot (-1 is the foot); kind "ice" freezes the random cell there.
L = [
    # --- first stretch: lifting, dropping, groups of four; the first boss and its ice ---------------------
    dict(h=None, colors=3, row=17.5, goal="score 800", caps=(0, 0, 0), placed=[], target=1.0,
         intent="The guided first move, then a small score with three colours: four touching bricks break."),
    dict(h=[6, 5, 4, 3, 3, 4, 5, 6], colors=3, row=16, goal="score 800", caps=(0, 0, 0), placed=[],
         target=1.0, intent="A valley: runs dropped into the low middle land safely and break there."),
    dict(h=[3, 4, 5, 6, 6, 5, 4, 3], colors=3, row=16, goal="collect 24", caps=(0, 0, 0), placed=[],
         target=1.0, intent="A hill and one colour to collect: cut the tall middle down before it grows."),
    dict(h=[2, 3, 4, 5, 6, 7, 8, 9], colors=4, row=16, goal="score 1200", caps=(0, 0, 0), placed=[],
         target=1.0, intent="Four colours on a staircase: lift from the tall right, drop into the short left."),
    dict(h=[5, 6, 5, 6, 5, 6, 5, 6], colors=4, row=16, goal="collect 16", caps=(0, 0, 0),
         placed=[(1, 2, HOLE), (3, 3, HOLE), (5, 2, HOLE), (7, 3, HOLE)], target=1.0,
         intent="Holes inside columns keep the bricks below them in place until a break closes the gap."),
    dict(h=[3, 8, 3, 3, 3, 3, 8, 3], colors=4, row=16, goal="score 800", caps=(0, 0, 0), placed=[],
         target=1.0, intent="Two towers over open floor: bring them down before the rows push them to you."),
    dict(h=[6, 2, 6, 2, 6, 2, 6, 2], colors=4, row=15, goal="collect 12,12", caps=(0, 0, 0), placed=[],
         target=1.0, intent="A comb of deep and shallow columns; two colours to collect at once."),
    dict(h=[7, 5, 4, 3, 3, 4, 5, 7], colors=4, row=15, goal="collect 18", caps=(0, 0, 0),
         placed=[(0, 3, HOLE), (7, 3, HOLE), (1, 2, HOLE), (6, 2, HOLE)], target=1.0,
         intent="A bowl with hollow rims: cascades start where the holes close."),
    dict(h=[7, 7, 7, 7, 7, 7, 7, 7], colors=4, row=15, goal="score 1900", caps=(0, 0, 0), placed=[],
         target=1.0, intent="A full wall with no spare column: every drop should break something."),
    dict(h=[5, 6, 7, 8, 8, 7, 6, 5], colors=4, row=14, goal="boss 24 1 5", caps=(0, 0, 0), placed=[],
         target=1.0, intent="The first boss: break its colour to hurt it while it freezes a brick every five "
         "moves (the ice lesson)."),
    # --- lightning and metal -------------------------------------------------------------------------------
    dict(h=[5, 6, 6, 7, 7, 6, 6, 5], colors=4, row=15, goal="score 900", caps=(2, 0, 0),
         placed=[(3, -1, LIGHT)], target=0.97,
         intent="Lightning (lesson): dropped under a column it clears the whole column."),
    dict(h=[6, 6, 5, 4, 4, 5, 6, 6], colors=4, row=15, goal="collect 12,12", caps=(1, 0, 1),
         placed=[(5, 2, METAL)], target=0.95,
         intent="Metal (lesson): it never matches and blocks a lift; only lightning or a bomb breaks it."),
    dict(h=[9, 3, 9, 3, 9, 3, 9, 3], colors=4, row=14, goal="score 1000", caps=(3, 0, 0),
         placed=[(1, -1, LIGHT), (5, -1, LIGHT)], target=0.92,
         intent="Four spikes: lightning takes a spike down at once, bricks take four drops."),
    dict(h=[4, 6, 7, 7, 7, 7, 6, 4], colors=4, row=14, goal="collect 14,14", caps=(2, 0, 0),
         placed=[(2, 1, METAL), (3, 1, METAL), (4, 1, METAL), (5, 1, METAL)], target=0.89,
         intent="A metal lid over the middle: what lies under it stays until lightning breaks the lid."),
    dict(h=[9, 8, 7, 6, 5, 4, 3, 2], colors=4, row=14, goal="score 1100", caps=(2, 0, 2), placed=[],
         target=0.86, intent="Falling stairs with metal coming in the new rows: keep a lightning for it."),
    dict(h=[4, 7, 4, 7, 4, 7, 4, 7], colors=4, row=13, goal="collect 12,12,12", caps=(2, 0, 2),
         placed=[(1, 3, METAL), (5, 3, METAL)], target=0.83,
         intent="Three colours to collect on a zigzag with two metal plugs in the tall columns."),
    dict(h=[7, 8, 9, 9, 9, 9, 8, 7], colors=4, row=13, goal="boss 26 1 5", caps=(2, 0, 2),
         placed=[(0, 2, METAL), (7, 2, METAL)], target=0.5,
         intent="Boss of lightning and metal: a high wall, metal on both flanks, ice every five moves."),
    # --- cracked bricks ------------------------------------------------------------------------------------
    dict(h=[5, 6, 7, 6, 6, 7, 6, 5], colors=4, row=15, goal="crack+collect 14", caps=(1, 0, 0),
         placed=[(1, 3, CRACK, 1), (6, 3, CRACK, 1)], target=0.96,
         intent="Cracked bricks (lesson): break beside them until they shatter; they pin their column."),
    dict(h=[6, 7, 8, 8, 8, 8, 7, 6], colors=4, row=14, goal="crack+collect 16", caps=(1, 0, 0),
         placed=[(2, 4, CRACK, 0), (3, 4, CRACK, 1), (4, 4, CRACK, 1), (5, 4, CRACK, 0)], target=0.93,
         intent="A cracked floor across the middle: the pinned columns stop moving with new rows."),
    dict(h=[8, 4, 5, 6, 6, 5, 4, 8], colors=4, row=14, goal="crack+collect 14", caps=(1, 0, 0),
         placed=[(0, 3, CRACK, 1), (7, 3, CRACK, 1)], target=0.9,
         intent="Two pinned pillars at the edges, each cracked twice before it breaks, while a colour is collected."),
    dict(h=[5, 5, 6, 8, 8, 6, 5, 5], colors=4, row=13, goal="score 1100", caps=(1, 0, 1),
         placed=[(3, 2, CRACK, 2), (4, 2, CRACK, 2)], target=0.87,
         intent="A pinned middle: two cracked bricks hold the centre still while the sides grow."),
    dict(h=[3, 9, 3, 9, 9, 3, 9, 3], colors=4, row=13, goal="crack+collect 14", caps=(3, 0, 0),
         placed=[(1, 2, CRACK, 1), (3, 2, CRACK, 1), (4, 2, CRACK, 1), (6, 2, CRACK, 1)], target=0.84,
         intent="Cracks high in tall columns: lightning reaches them where matches cannot."),
    dict(h=[6, 8, 6, 8, 6, 8, 6, 8], colors=4, row=13, goal="crack+collect 12,12", caps=(1, 0, 2),
         placed=[(1, 4, CRACK, 1), (5, 4, CRACK, 1), (3, 3, METAL)], target=0.81,
         intent="Cracks, metal and two colours at once on a saw-tooth."),
    dict(h=[8, 8, 7, 6, 6, 7, 8, 8], colors=4, row=12, goal="boss 56 2 5", caps=(1, 0, 1),
         placed=[(2, 3, CRACK, 1), (5, 3, CRACK, 1)], target=0.35,
         intent="Boss with two weak colours behind two cracked pins in a deep bowl."),
    # --- bombs ---------------------------------------------------------------------------------------------
    dict(h=[5, 7, 4, 6, 6, 4, 7, 5], colors=4, row=14, goal="score 1000", caps=(0, 2, 0),
         placed=[(2, -1, BOMB)], target=0.95,
         intent="Bombs (lesson): one dropped anywhere breaks the eight cells around it."),
    dict(h=[8, 7, 5, 3, 3, 5, 7, 8], colors=4, row=14, goal="collect 14,14", caps=(0, 2, 0),
         placed=[(3, -1, BOMB), (4, -1, BOMB)], target=0.92,
         intent="Two bombs at the bottom of a pit: lift them to where they break the most."),
    dict(h=[7, 7, 7, 5, 5, 7, 7, 7], colors=4, row=13, goal="score 1200", caps=(0, 3, 0),
         placed=[(0, 3, METAL), (1, 3, METAL), (2, 3, METAL), (5, 3, METAL), (6, 3, METAL), (7, 3, METAL)],
         target=0.89, intent="A metal band across the board that only blasts can open."),
    dict(h=[4, 6, 8, 6, 4, 6, 8, 6], colors=4, row=13, goal="crack+collect 14", caps=(0, 2, 0),
         placed=[(2, 4, CRACK, 2), (6, 4, CRACK, 2), (2, -1, BOMB)], target=0.86,
         intent="Hard cracks in two peaks: a bomb beside a crack hits it without a match."),
    dict(h=[2, 2, 9, 9, 9, 9, 2, 2], colors=4, row=13, goal="collect 12,12,12", caps=(0, 2, 1), placed=[],
         target=0.83, intent="A block in the middle and empty wings: three colours from one tall mass."),
    dict(h=[9, 5, 7, 3, 3, 7, 5, 9], colors=4, row=12, goal="score 1300", caps=(1, 2, 1),
         placed=[(3, -1, LIGHT), (4, -1, BOMB)], target=0.8,
         intent="Every kind so far on a broken skyline."),
    dict(h=[8, 9, 8, 9, 8, 9, 8, 9], colors=4, row=12, goal="boss 38 2 4", caps=(0, 2, 2),
         placed=[(1, 4, METAL), (6, 4, METAL)], target=0.45,
         intent="Boss of bombs: a tall battlement with metal inside, ice every four moves."),
    # --- ice -----------------------------------------------------------------------------------------------
    dict(h=[6, 6, 6, 6, 6, 6, 6, 6], colors=4, row=14, goal="score 1100", caps=(0, 0, 0),
         placed=[(c, 2, "ice") for c in range(8)], target=0.95,
         intent="A frozen band: breaking beside the ice thaws it, and only then can the runs pass."),
    dict(h=[5, 8, 5, 8, 5, 8, 5, 8], colors=4, row=14, goal="collect 14,14", caps=(0, 0, 0),
         placed=[(1, -1, "ice"), (3, -1, "ice"), (5, -1, "ice"), (7, -1, "ice")], target=0.92,
         intent="Frozen feet on the tall columns: they cannot be lifted until a break beside them."),
    dict(h=[7, 5, 7, 5, 7, 5, 7, 5], colors=4, row=13, goal="crack+collect 14", caps=(1, 0, 0),
         placed=[(0, 3, CRACK, 1), (4, 3, CRACK, 1), (0, 2, "ice"), (4, 2, "ice"), (2, 4, "ice")],
         target=0.89, intent="Cracks under ice: thaw the ice first, then the cracks."),
    dict(h=[3, 4, 5, 6, 7, 8, 9, 9], colors=5, row=14, goal="score 1000", caps=(1, 0, 0),
         placed=[(c, c, "ice") for c in range(1, 8)], target=0.86,
         intent="Five colours for the first time, and an ice diagonal down a ramp."),
    dict(h=[6, 9, 6, 4, 4, 6, 9, 6], colors=4, row=13, goal="collect 12,12,12", caps=(0, 2, 0),
         placed=[(1, -1, "ice"), (6, -1, "ice"), (3, -1, BOMB)], target=0.83,
         intent="Frozen feet on two towers and a bomb to free them."),
    dict(h=[9, 7, 5, 5, 5, 5, 7, 9], colors=5, row=13, goal="score 1200", caps=(3, 0, 0),
         placed=[(0, 4, "ice"), (7, 4, "ice"), (2, 2, "ice"), (5, 2, "ice")], target=0.8,
         intent="Five colours, ice in the walls, lightning to cut through."),
    dict(h=[7, 6, 8, 5, 5, 8, 6, 7], colors=4, row=12, goal="collect 14,14,14", caps=(1, 1, 2),
         placed=[(2, 3, METAL), (5, 3, METAL), (2, 2, "ice"), (5, 2, "ice")], target=0.77,
         intent="A frozen cage around two metal plugs; three colours."),
    dict(h=[9, 9, 9, 8, 8, 9, 9, 9], colors=4, row=12, goal="boss 52 2 4", caps=(1, 2, 0),
         placed=[(c, 3, "ice") for c in (0, 2, 5, 7)], target=0.42,
         intent="Boss of ice: a near-full wall with frozen bricks and ice every four moves."),
    # --- mixtures, five colours ----------------------------------------------------------------------------
    dict(h=[4, 5, 4, 5, 4, 5, 4, 5], colors=4, row=14, goal="score 1300", caps=(1, 1, 0), placed=[],
         target=0.95, intent="A low, open breather after the ice boss."),
    dict(h=[6, 6, 6, 10, 6, 6, 6, 6], colors=4, row=13, goal="crack+collect 14", caps=(2, 0, 0),
         placed=[(3, 1, CRACK, 0), (3, 3, CRACK, 1), (3, 5, CRACK, 2), (3, 7, CRACK, 1)], target=0.92,
         intent="A cracked spine in one tall column: lightning under it hits every crack at once."),
    dict(h=[8, 8, 6, 6, 8, 8, 6, 6], colors=4, row=13, goal="collect 14,14", caps=(1, 2, 1),
         placed=[(0, 2, METAL), (2, 3, METAL), (4, 2, METAL), (6, 3, METAL)], target=0.89,
         intent="A metal maze: plan the blasts, not just the matches."),
    dict(h=[7, 8, 7, 8, 7, 8, 7, 8], colors=5, row=13, goal="score 1300", caps=(1, 1, 0),
         placed=[(c, 3, HOLE) for c in (0, 2, 4, 6)], target=0.86,
         intent="Five colours on a hollow battlement: the holes close into cascades."),
    dict(h=[5, 6, 7, 8, 9, 8, 7, 6], colors=4, row=12, goal="collect 16,16,16", caps=(0, 3, 0),
         placed=[(c, c, BOMB) for c in (1, 3, 5)], target=0.83,
         intent="Bombs buried along a slope: breaking down to them sets them free."),
    dict(h=[8, 6, 4, 6, 8, 6, 4, 6], colors=5, row=12, goal="crack+collect 14", caps=(1, 1, 0),
         placed=[(0, 4, CRACK, 1), (4, 4, CRACK, 1), (2, 2, CRACK, 0), (6, 2, CRACK, 0), (1, 3, "ice"),
                 (5, 3, "ice")], target=0.9,
         intent="Cracks and ice in a five-colour wave."),
    dict(h=[10, 9, 8, 7, 7, 8, 9, 10], colors=4, row=12, goal="score 1500", caps=(4, 0, 0), placed=[],
         target=0.77, intent="A lightning storm over a deep valley: many clears, and tall edges to fear."),
    dict(h=[6, 7, 8, 9, 9, 8, 7, 6], colors=4, row=12, goal="crack+collect 14,14", caps=(1, 2, 1),
         placed=[(c, 4, CRACK, 1) for c in (1, 3, 4, 6)] + [(c, 2, METAL) for c in (2, 5)], target=0.75,
         intent="A cracked floor under a metal roof."),
    dict(h=[9, 8, 9, 8, 9, 8, 9, 8], colors=5, row=12, goal="collect 14,14,14", caps=(1, 1, 1),
         placed=[(1, 3, "ice"), (6, 3, "ice")], target=0.73,
         intent="Three colours of five on a tall comb: the last test before the boss."),
    dict(h=[10, 9, 8, 8, 8, 8, 9, 10], colors=4, row=12, goal="boss 66 2 4", caps=(1, 2, 1),
         placed=[(3, 2, CRACK, 1), (4, 2, CRACK, 1)], target=0.3,
         intent="Boss of the mixtures: high edges, a pinned middle, ice every four moves."),
    # --- harder mixtures -----------------------------------------------------------------------------------
    dict(h=[5, 4, 5, 4, 5, 4, 5, 4], colors=4, row=13, goal="score 1400", caps=(1, 1, 0), placed=[],
         target=0.93, intent="A breather: low and open, with time to build cascades."),
    dict(h=[8, 5, 8, 5, 8, 5, 8, 5], colors=4, row=12, goal="collect 16,16", caps=(2, 0, 0),
         placed=[(c, -1, "ice") for c in (0, 2, 4, 6)], target=0.9,
         intent="Frozen feet on every tall column, lightning to reach past them."),
    dict(h=[6, 6, 7, 7, 7, 7, 6, 6], colors=4, row=12, goal="crack+collect 14", caps=(1, 1, 0),
         placed=[(c, 2, CRACK, c % 2) for c in range(8)], target=0.87,
         intent="A ring of eight cracked bricks pins the whole board: no new rows until they break."),
    dict(h=[4, 6, 8, 10, 10, 8, 6, 4], colors=4, row=12, goal="score 1500", caps=(0, 3, 1),
         placed=[(2, 3, METAL), (3, 3, METAL), (4, 3, METAL), (5, 3, METAL), (3, 6, METAL), (4, 6, METAL)],
         target=0.84, intent="A metal pyramid: bombs open it layer by layer."),
    dict(h=[9, 9, 5, 5, 5, 5, 9, 9], colors=5, row=12, goal="collect 12,12,12", caps=(1, 1, 0),
         placed=[(c, 2, HOLE) for c in (0, 1, 6, 7)] + [(c, 5, HOLE) for c in (0, 7)], target=0.81,
         intent="Deep hollow towers on the sides, five colours."),
    dict(h=[7, 9, 7, 9, 7, 9, 7, 9], colors=4, row=11, goal="score 1600", caps=(0, 3, 0),
         placed=[(c, 4, "ice") for c in (1, 3, 5, 7)] + [(0, -1, BOMB), (4, -1, BOMB)], target=0.85,
         intent="Bombs against ice: every blast thaws what it does not break."),
    dict(h=[5, 7, 9, 7, 5, 7, 9, 7], colors=4, row=11, goal="crack+collect 14", caps=(1, 1, 0),
         placed=[(2, 5, CRACK, 2), (6, 5, CRACK, 2), (2, 4, "ice"), (6, 4, "ice"), (1, 3, CRACK, 1),
                 (5, 3, CRACK, 1)], target=0.82,
         intent="Hard cracks sealed under ice in two peaks."),
    dict(h=[10, 9, 8, 7, 6, 5, 4, 3], colors=5, row=11, goal="collect 12,12,12", caps=(1, 1, 2),
         placed=[(0, 4, METAL), (1, 4, METAL), (2, 4, METAL)], target=0.73,
         intent="A long ramp with metal at its top, five colours."),
    dict(h=[8, 10, 8, 10, 8, 10, 8, 10], colors=4, row=11, goal="score 1800", caps=(2, 2, 1), placed=[],
         target=0.65, intent="Everything at once on a tall battlement: the last test before the boss."),
    dict(h=[10, 10, 9, 9, 9, 9, 10, 10], colors=4, row=11, goal="boss 46 2 3", caps=(1, 2, 1),
         placed=[(c, 3, "ice") for c in (2, 5)] + [(0, 5, METAL), (7, 5, METAL)], target=0.36,
         intent="Boss of the harder mixtures: a near-full board and ice every three moves."),
    # --- the last stretch ----------------------------------------------------------------------------------
    dict(h=[3, 5, 7, 5, 3, 5, 7, 5], colors=4, row=13, goal="collect 16,16", caps=(1, 1, 0), placed=[],
         target=1.0, intent="A breather of low waves before the end."),
    dict(h=[7, 7, 8, 8, 8, 8, 7, 7], colors=4, row=12, goal="crack+collect 16", caps=(1, 1, 0),
         placed=[(c, 3, "ice") for c in range(8)] + [(c, 5, CRACK, 1) for c in (1, 3, 4, 6)], target=0.95,
         intent="An ice wall over a cracked floor."),
    dict(h=[9, 6, 9, 6, 9, 6, 9, 6], colors=4, row=11, goal="collect 14,14,14", caps=(0, 3, 1),
         placed=[(c, 3, METAL) for c in (0, 2, 4, 6)], target=0.8,
         intent="A metal grid in the tall columns, bombs to break it."),
    dict(h=[10, 10, 10, 10, 3, 3, 3, 3], colors=4, row=11, goal="score 1700", caps=(3, 0, 0), placed=[],
         target=0.83, intent="A cliff: half the board high, half low; lightning keeps the high side down."),
    dict(h=[6, 8, 10, 8, 6, 8, 10, 8], colors=5, row=11, goal="score 1500", caps=(1, 1, 0),
         placed=[(2, 4, HOLE), (6, 4, HOLE), (1, 2, HOLE), (5, 2, HOLE)], target=0.8,
         intent="Five colours on two hollow peaks."),
    dict(h=[8, 7, 6, 5, 5, 6, 7, 8], colors=4, row=11, goal="crack+collect 16", caps=(0, 4, 0),
         placed=[(c, 3, CRACK, 1) for c in (0, 2, 5, 7)] + [(3, -1, BOMB), (4, -1, BOMB)], target=0.77,
         intent="A minefield: bombs everywhere, cracks to hit with them."),
    dict(h=[3, 4, 5, 6, 7, 8, 9, 10], colors=4, row=11, goal="collect 14,14,14", caps=(1, 1, 2),
         placed=[(c, c, "ice") for c in range(2, 8)] + [(7, 3, METAL)], target=0.74,
         intent="A frozen staircase ending in metal."),
    dict(h=[10, 8, 10, 8, 10, 8, 10, 8], colors=4, row=11, goal="score 2000", caps=(2, 2, 1), placed=[],
         target=0.72, intent="The long fall: tall and full, a big score with every kind of brick."),
    dict(h=[9, 10, 9, 10, 9, 10, 9, 10], colors=5, row=11, goal="crack+collect 16,16", caps=(1, 2, 1),
         placed=[(c, 4, CRACK, 1) for c in (1, 6)] + [(3, 2, "ice"), (4, 2, "ice")], target=0.6,
         intent="Cracks and two colours on the tallest board yet: the last test."),
    dict(h=[10, 10, 10, 10, 10, 10, 10, 10], colors=4, row=11, goal="boss 70 2 3", caps=(1, 2, 1),
         placed=[(c, 4, "ice") for c in (1, 3, 4, 6)] + [(0, 6, METAL), (7, 6, METAL)], target=0.32,
         intent="The last boss: a full wall, two weak colours, ice every three moves."),
]
assert len(L) == 69


def parse_goal(goal):
    """(maxScore, collect counts, crackLevel, boss (health, colours, freeze) or None)."""
    word, *rest = goal.split()
    if word == "score":
        return int(rest[0]), [], False, None
    if word == "collect":
        return 0, [int(n) for n in rest[0].split(",")], False, None
    if word == "crack":
        return 0, [], True, None
    if word == "crack+collect":
        return 0, [int(n) for n in rest[0].split(",")], True, None
    if word == "boss":
        return 0, [], False, tuple(int(n) for n in rest)
    raise ValueError(goal)


def board(index, d):
    if index == 0:
        return [[(k, 0, 0) for k in col] for col in first_lesson()]
    cols = [[(R, 0, 0) for _ in range(h)] for h in d["h"]]
    for c, row, kind, *crack in d["placed"]:
        r = row if row >= 0 else len(cols[c]) + row
        if kind == "ice":
            cols[c][r] = (R, 1, 0)
        else:
            cols[c][r] = (kind, 0, crack[0] if crack else 0)
    return cols


def xml(index, d, max_step):
    score, collect, crack, boss = parse_goal(d["goal"])
    lights, bombs, metal = d["caps"]
    p = [f'maxScore="{score}"', f'maxStep="{max_step}"', f'randColor="{d["colors"]}"',
         f'ADD_ONE_ROW_TIME="{d["row"]:g}"']
    for name, n in [("maxLights", lights), ("maxBombs", bombs), ("maxSteal", metal)]:
        if n:
            p.append(f'{name}="{n}"')
    if boss:
        p += [f'maxBossHealth="{boss[0]}"', f'bossMaxColors="{boss[1]}"', f'freezStep="{boss[2]}"']
    if collect:
        p.append(f'maxColors="{len(collect)}"')
    if crack:
        p.append('crackLevel="1"')
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<param " + " ".join(p) + "/>", "<briks>"]
    for c, col in enumerate(board(index, d)):
        lines.append(f"  <c{c}>" + ",".join(f"{k},{f},{cr}" for k, f, cr in col) + f"</c{c}>")
    lines.append("</briks>")
    goals = " ".join(f'i{j}="{n}"' for j, n in enumerate(collect))
    lines.append(f"<collect {goals}/>" if goals else "<collect/>")
    return "\n".join(lines) + "\n"


def check_design():
    for index, d in enumerate(L):
        boss = parse_goal(d["goal"])[3] is not None
        assert boss == (index in BOSSES), f"level {index + 1}: bosses are levels {[b + 1 for b in BOSSES]}"
        if index:
            assert len(d["h"]) == 8 and max(d["h"]) <= 12, f"level {index + 1}: eight columns up to 12 high"
    shapes = [tuple(d["h"]) for d in L if d["h"]]
    assert len(shapes) == len(set(shapes)), "two levels share their heights"


def goal_text(d, max_step):
    score, collect, crack, boss = parse_goal(d["goal"])
    parts = []
    if score:
        parts.append(f"score {score}")
    if collect:
        parts.append("collect " + " + ".join(str(n) for n in collect))
    if crack:
        parts.append("break the cracked bricks")
    if boss:
        parts.append(f"boss {boss[0]} ({boss[1]} colour{'s' if boss[1] > 1 else ''}, ice every {boss[2]})")
    limit = f"{max_step} moves" if max_step else "no move limit"
    return "; ".join(parts), limit


def levels_doc(limits):
    figures = {}
    path = os.path.join(ROOT, "docs", "levelcheck.csv")
    if os.path.exists(path):
        with open(path) as f:
            for row in csv.DictReader(f):
                if "win_rate_2" in row:  # a table of the three paces
                    figures[int(row["level"])] = row
    out = ["# The levels", "",
           "Each level's idea, its goal and limits, and how the bot fares on it at a person's pace "
           "(`levelcheck --all`: seeds 21-60, which the move limits were not fitted on; 0.5, 1 and 2 s a move). "
           "Stars, moves, time and losses are at 2 s a move, the pace the targets use. "
           "Written by `tools/levels/make_levels.py` from its design table and `docs/levelcheck.csv`.", "",
           "![Win rate per level at each pace, bosses marked](levelcheck.png)", "",
           "| Level | Intent | Goal | Limits | Heights | Won at 0.5 / 1 / 2 s | 3-star wins | Median moves | "
           "Median time (s) | Losses | Targets missed |",
           "|---:|---|---|---|---|---|---:|---:|---:|---|---|"]
    for index, d in enumerate(L):
        limit = limits.get(str(index), 0)
        goal, moves = goal_text(d, limit)
        heights = "lesson" if index == 0 else ",".join(str(h) for h in d["h"])
        f = figures.get(index + 1)
        if f:
            rates = " / ".join(f"{float(f[k]):.0f}%" for k in ("win_rate_0.5", "win_rate_1", "win_rate_2"))
            cells = [rates, f"{f['three_star_wins']}/{f['wins']}", f"{float(f['median_moves']):.0f}",
                     f"{float(f['median_seconds']):.0f}", f["losses"], f["missed"] or "-"]
        else:
            cells = ["-"] * 6
        boss = " (boss)" if index in BOSSES else ""
        out.append(f"| {index + 1}{boss} | {d['intent']} | {goal} | {moves}, a row every {d['row']:g} s, "
                   f"{d['colors']} colours | {heights} | " + " | ".join(cells) + " |")
    return "\n".join(out) + "\n"


def main():
    check_design()
    out = os.path.join(ROOT, "assets", "levels")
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
    for index, d in enumerate(L):
        max_step = 0 if unlimited else limits.get(str(index), 0)
        with open(os.path.join(out, f"Level_{index + 1:03d}.xml"), "w") as f:
            f.write(xml(index, d, max_step))
    if not unlimited:
        with open(os.path.join(ROOT, "docs", "levels.md"), "w") as f:
            f.write(levels_doc(limits))


if __name__ == "__main__":
    main()
