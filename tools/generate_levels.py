#!/usr/bin/env python3
"""Writes the food kinds (assets/food/kinds.json) and the 30 level layouts
(assets/levels/level_<n>.json).

The kinds' looks (their drawn parts) are authored in kinds.json itself and kept as they are;
the parts in the tables below are the first, plain looks, used only for a kind the file lacks.

The game only reads the JSON; this script is how the content is made. Edit the tables
here and run it again: the output is deterministic (a fixed seed per level), so an
unchanged table reproduces the committed files byte for byte (Python 3.11 or later).

    python3 tools/generate_levels.py            # write the assets, print the summary
    python3 tools/generate_levels.py --check    # generate in memory, compare with the files

World units: the hole's opening has radius 0.5 x its scale; it starts at scale 1 plus one
size-upgrade step (the upgrade's default level 1), and every growth step adds 0.35 to the
scale. An item falls in when half the wider side of its collider's bounding box (after
its turn) is within the opening's radius. The summary at the end plays every level with a
simple greedy player to check the pacing of the growth.
"""

import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# ---- growth rules the pacing check relies on (the level scene's editor values) -----------
BASE_EXP = 4.0            # ProgressionSystem._baseExp
LEVEL_EXP_MULTIPLIER = 1.35
SCALE_STEP = 0.35         # Player._scaleStep
OPENING_RADIUS = 0.5      # the opening's radius at scale 1
SIZE_UPGRADE_LEVEL = 1    # the upgrade's stored default
START_SPEED = 6.0         # Player._speed assumed for the check (world units per second)
DESIRED_SHARE = 0.8       # GameController._desiredPercentToWin
# The pacing model's players: (share of the hole's speed used, seconds food needs over the
# opening to drop in; a skilled player slows down just enough).
AVERAGE_PLAYER = (0.55, 0.35)
SKILLED_PLAYER = (0.85, 0.2)
LEVEL_COUNT = 30
BASE_TIME = 60.0
# Past level 20 the levels grow faster than the hole: each one gets 2 s more.
EXTRA_TIME_FROM = 20
EXTRA_TIME_PER_LEVEL = 2.0
# Seconds added to single levels whose layout asks more than the rule gives, measured with
# autoplay: without a revive they ended just short of the share needed (19 at 77 %, 23 at
# 72 %, 29 at 76 %), and autoplay lost them four to six times in a row.
TIME_BONUS = {19: 8.0, 23: 12.0, 29: 6.0}


def level_time(n):
    return BASE_TIME + max(0, n - EXTRA_TIME_FROM) * EXTRA_TIME_PER_LEVEL + TIME_BONUS.get(n, 0.0)

# ---- colours ----------------------------------------------------------------------------
def rgb(r, g, b, a=1.0):
    return [round(r, 3), round(g, 3), round(b, 3), a]

RED = rgb(0.85, 0.1, 0.1)
DARK_RED = rgb(0.55, 0.05, 0.08)
GREEN = rgb(0.25, 0.65, 0.2)
LEAF = rgb(0.3, 0.75, 0.25)
DARK_GREEN = rgb(0.1, 0.38, 0.12)
BROWN = rgb(0.45, 0.28, 0.12)
DARK_BROWN = rgb(0.28, 0.16, 0.07)
YELLOW = rgb(0.98, 0.88, 0.2)
ORANGE = rgb(1.0, 0.55, 0.1)
WHITE = rgb(0.97, 0.97, 0.95)
CREAM = rgb(1.0, 0.94, 0.78)
PINK = rgb(1.0, 0.6, 0.75)
HOT_PINK = rgb(0.95, 0.35, 0.6)
BLUE = rgb(0.55, 0.75, 1.0)
CHOCOLATE = rgb(0.33, 0.19, 0.09)
GOLDEN = rgb(0.86, 0.6, 0.26)
BREAD = rgb(0.9, 0.68, 0.38)
PURPLE = rgb(0.38, 0.14, 0.45)
MATCHA = rgb(0.55, 0.7, 0.3)
NORI = rgb(0.08, 0.13, 0.08)
RICE = rgb(0.96, 0.96, 0.92)
SALMON = rgb(1.0, 0.5, 0.3)
TUNA = rgb(0.78, 0.1, 0.2)
SHRIMP = rgb(1.0, 0.62, 0.48)
EEL = rgb(0.45, 0.25, 0.12)
EGG = rgb(1.0, 0.85, 0.3)
WOOD = rgb(0.7, 0.5, 0.3)
LACQUER = rgb(0.12, 0.05, 0.05)
MEAT = rgb(0.4, 0.2, 0.1)
CHEESE = rgb(1.0, 0.8, 0.2)
TOMATO_SAUCE = rgb(0.8, 0.15, 0.08)
COLA_RED = rgb(0.85, 0.05, 0.1)
PAPER_RED = rgb(0.85, 0.12, 0.12)
ONION_SKIN = rgb(0.8, 0.55, 0.25)

# ---- part and collider builders (sizes are full extents, offsets part centres) ----------
def r3(v):
    return [round(x, 4) for x in v]

def part(shape, size, offset, color, rotation=None):
    p = {"shape": shape, "size": r3(size), "offset": r3(offset), "color": color}
    if rotation:
        p["rotation"] = r3(rotation)
    return p

def box(sx, sy, sz, cx, cy, cz, color, rot_y=0.0):
    return part("box", [sx, sy, sz], [cx, cy, cz], color, [0, rot_y, 0] if rot_y else None)

def ball(sx, sy, sz, cy, color, cx=0.0, cz=0.0):
    return part("sphere", [sx, sy, sz], [cx, cy, cz], color)

def cyl(d, h, bottom, color, cx=0.0, cz=0.0, dz=None):
    return part("cylinder", [d, h, d if dz is None else dz], [cx, bottom + h / 2, cz], color)

def cone(d, h, bottom, color, cx=0.0, cz=0.0):
    return part("cone", [d, h, d], [cx, bottom + h / 2, cz], color)

def torus(d, thick, bottom, color):
    return part("torus", [d, thick, d], [0, bottom + thick / 2, 0], color)

def along_x(shape, length, d, cy, color, cx=0.0, cz=0.0, dz=None, flip=False):
    """A capsule, cylinder or cone lying along x (its own y axis turned onto x)."""
    return part(shape, [d, length, d if dz is None else dz], [cx, cy, cz], color, [0, 0, -90 if flip else 90])

def collider(shape, sx, sy, sz, cy=None):
    return {"shape": shape, "size": r3([sx, sy, sz]), "center": r3([0, sy / 2 if cy is None else cy, 0])}

# ---- the 64 kinds, in the order of the enumeration ---------------------------------------
# (type, reward, mass, approximate colour, parts, collider)
def nigiri(topping, band=None, length=0.36):
    parts = [box(length - 0.04, 0.12, 0.18, 0, 0.06, 0, RICE), box(length, 0.06, 0.2, 0, 0.15, 0, topping)]
    if band:
        parts.append(box(0.08, 0.185, 0.205, 0, 0.09, 0, band))
    return parts, collider("box", length, 0.18, 0.2)

def maki(outer, inner, centre, d=0.22):
    return ([cyl(d, 0.2, 0, outer), cyl(d * 0.85, 0.205, 0, inner), cyl(d * 0.35, 0.21, 0, centre)],
            collider("cylinder", d, 0.2, d))

def cupcake(paper, frosting, topping):
    return ([cyl(0.3, 0.24, 0, paper), ball(0.38, 0.24, 0.38, 0.3, frosting), ball(0.1, 0.1, 0.1, 0.44, topping)],
            collider("cylinder", 0.38, 0.5, 0.38))

KINDS = []

def kind(type_name, reward, mass, color, parts_collider):
    parts, coll = parts_collider
    KINDS.append({"Type": type_name, "RewardAmount": float(reward), "ApproxColor": color, "mass": mass,
                  "parts": parts, "collider": coll})

kind("Apple", 1.5, 0.4, RED, ([ball(0.5, 0.46, 0.5, 0.23, RED), cyl(0.04, 0.1, 0.44, BROWN),
                             box(0.14, 0.02, 0.07, 0.07, 0.5, 0, LEAF, 30)], collider("sphere", 0.5, 0.5, 0.5)))
kind("Cherry", 1.0, 0.05, DARK_RED, ([ball(0.12, 0.12, 0.12, 0.06, DARK_RED, cx=-0.05),
                                     ball(0.12, 0.12, 0.12, 0.06, DARK_RED, cx=0.05),
                                     cone(0.1, 0.1, 0.1, GREEN)], collider("box", 0.22, 0.2, 0.14)))
kind("Banana", 2.0, 0.2, YELLOW, ([along_x("capsule", 0.62, 0.16, 0.08, YELLOW, dz=0.18),
                                  ball(0.05, 0.05, 0.05, 0.08, BROWN, cx=0.33),
                                  ball(0.05, 0.05, 0.05, 0.08, BROWN, cx=-0.33)],
                                 collider("capsule", 0.72, 0.18, 0.18)))
kind("Watermallon", 24.0, 15.0, DARK_GREEN, ([ball(2.6, 1.8, 1.8, 0.9, DARK_GREEN),
                                             ball(2.2, 1.82, 1.2, 0.91, GREEN),
                                             cyl(0.08, 0.12, 1.78, BROWN)],
                                            collider("capsule", 2.6, 1.8, 1.8)))
kind("Coconut", 2.5, 1.5, BROWN, ([ball(0.75, 0.7, 0.75, 0.35, BROWN),
                                  ball(0.08, 0.04, 0.08, 0.7, DARK_BROWN, cx=0.1),
                                  ball(0.08, 0.04, 0.08, 0.7, DARK_BROWN, cx=-0.05, cz=0.09)],
                                 collider("sphere", 0.75, 0.75, 0.75)))
kind("Lemon", 1.0, 0.12, YELLOW, ([ball(0.34, 0.28, 0.28, 0.14, YELLOW),
                                  ball(0.06, 0.06, 0.06, 0.14, YELLOW, cx=0.18),
                                  ball(0.06, 0.06, 0.06, 0.14, YELLOW, cx=-0.18)],
                                 collider("capsule", 0.38, 0.28, 0.28)))
kind("Pineapple", 3.0, 1.5, GOLDEN, ([ball(0.7, 1.0, 0.7, 0.5, GOLDEN), cone(0.45, 0.6, 0.95, GREEN),
                                     cone(0.3, 0.5, 1.1, DARK_GREEN)], collider("cylinder", 0.7, 1.5, 0.7)))
kind("Orange", 1.5, 0.25, ORANGE, ([ball(0.46, 0.44, 0.46, 0.22, ORANGE), cyl(0.05, 0.03, 0.43, GREEN)],
                                  collider("sphere", 0.46, 0.46, 0.46)))
kind("Carrot", 2.0, 0.15, ORANGE, ([along_x("cone", 0.7, 0.18, 0.09, ORANGE, cx=-0.05, flip=True),
                                   box(0.14, 0.05, 0.16, 0.36, 0.09, 0, LEAF, 20),
                                   box(0.14, 0.05, 0.16, 0.36, 0.09, 0, GREEN, -20)],
                                  collider("capsule", 0.9, 0.18, 0.18)))
kind("Onion", 1.5, 0.2, ONION_SKIN, ([ball(0.42, 0.38, 0.42, 0.19, ONION_SKIN), cone(0.12, 0.12, 0.36, BROWN)],
                                    collider("sphere", 0.42, 0.42, 0.42)))
kind("Tomatoe", 1.5, 0.25, RED, ([ball(0.46, 0.38, 0.46, 0.19, RED), box(0.22, 0.02, 0.06, 0, 0.38, 0, GREEN, 30),
                                 box(0.22, 0.02, 0.06, 0, 0.38, 0, GREEN, -30), cyl(0.04, 0.06, 0.38, DARK_GREEN)],
                                collider("cylinder", 0.46, 0.4, 0.46)))
kind("Radish", 1.0, 0.08, HOT_PINK, ([ball(0.26, 0.24, 0.26, 0.12, HOT_PINK), cone(0.06, 0.1, 0.0, WHITE, cx=0.12),
                                     box(0.12, 0.08, 0.04, 0, 0.28, 0, LEAF)], collider("sphere", 0.28, 0.28, 0.28)))
kind("Leek", 5.0, 0.5, LEAF, ([along_x("cylinder", 0.9, 0.2, 0.1, WHITE, cx=-0.35),
                              along_x("cylinder", 0.3, 0.2, 0.1, rgb(0.7, 0.88, 0.5), cx=0.25),
                              box(0.45, 0.08, 0.22, 0.6, 0.08, 0.03, GREEN, 10),
                              box(0.45, 0.08, 0.22, 0.6, 0.09, -0.03, DARK_GREEN, -12)],
                             collider("capsule", 1.6, 0.22, 0.22)))
kind("Eggplant", 2.5, 0.45, PURPLE, ([along_x("capsule", 0.85, 0.38, 0.19, PURPLE, cx=-0.05),
                                     along_x("cylinder", 0.12, 0.2, 0.19, GREEN, cx=0.42)],
                                    collider("capsule", 1.0, 0.38, 0.38)))
kind("Cabbage", 4.0, 2.0, LEAF, ([ball(1.3, 1.2, 1.3, 0.6, GREEN), ball(1.0, 1.22, 1.0, 0.61, LEAF),
                                  ball(0.5, 1.24, 0.5, 0.62, rgb(0.7, 0.9, 0.55))], collider("cylinder", 1.3, 1.24, 1.3)))
kind("DonutBlack", 1.5, 0.1, CHOCOLATE, ([torus(0.55, 0.17, 0, BREAD), torus(0.53, 0.12, 0.07, CHOCOLATE)],
                                        collider("cylinder", 0.55, 0.2, 0.55)))
kind("CupCakeBlue", 1.5, 0.1, BLUE, cupcake(WHITE, BLUE, RED))
kind("CupCakeYellow", 1.5, 0.1, YELLOW, cupcake(BLUE, YELLOW, RED))
kind("CupCakeWhite", 1.5, 0.1, WHITE, cupcake(PINK, WHITE, DARK_RED))
kind("CupCakePink", 1.5, 0.1, PINK, cupcake(WHITE, PINK, RED))
kind("CakePink", 7.0, 4.0, PINK, ([cyl(1.7, 0.55, 0, PINK), cyl(1.74, 0.08, 0.5, WHITE), cyl(1.1, 0.45, 0.58, PINK),
                                   ball(0.2, 0.2, 0.2, 1.1, RED)], collider("cylinder", 1.7, 1.2, 1.7)))
kind("CakeBlack", 9.0, 5.0, CHOCOLATE, ([cyl(2.0, 0.6, 0, CHOCOLATE), cyl(1.4, 0.5, 0.6, DARK_BROWN),
                                         cyl(1.44, 0.06, 1.08, WHITE), ball(0.22, 0.22, 0.22, 1.25, DARK_RED)],
                                        collider("cylinder", 2.0, 1.35, 2.0)))
kind("AmericanPie", 5.0, 2.0, GOLDEN, ([cyl(1.4, 0.28, 0, GOLDEN), cyl(1.2, 0.04, 0.27, DARK_RED),
                                        box(1.2, 0.04, 0.12, 0, 0.31, 0, BREAD), box(0.12, 0.04, 1.2, 0, 0.32, 0, BREAD)],
                                       collider("cylinder", 1.4, 0.32, 1.4)))
kind("GreenBigCake", 45.0, 15.0, MATCHA, ([cyl(3.2, 0.8, 0, MATCHA), cyl(2.4, 0.7, 0.8, WHITE),
                                          cyl(1.6, 0.6, 1.5, MATCHA), ball(0.4, 0.3, 0.4, 2.2, RED)],
                                         collider("cylinder", 3.2, 2.2, 3.2)))
kind("CarrotCake", 6.0, 3.0, rgb(0.75, 0.45, 0.2), ([cyl(1.5, 0.7, 0, rgb(0.75, 0.45, 0.2)), cyl(1.52, 0.1, 0.7, WHITE),
                                                     along_x("cone", 0.3, 0.1, 0.86, ORANGE),
                                                     box(0.1, 0.04, 0.12, 0.18, 0.86, 0, GREEN)],
                                                    collider("cylinder", 1.5, 0.8, 1.5)))
kind("StrawberryCake", 14.0, 8.0, WHITE, ([cyl(2.4, 0.8, 0, WHITE), cyl(2.44, 0.12, 0.4, PINK), cyl(1.6, 0.5, 0.8, PINK),
                                          ball(0.3, 0.3, 0.3, 1.45, RED)], collider("cylinder", 2.4, 1.6, 2.4)))
kind("Croissant", 2.5, 0.1, GOLDEN, ([along_x("capsule", 0.5, 0.3, 0.15, GOLDEN, dz=0.4),
                                     along_x("capsule", 0.3, 0.2, 0.1, BREAD, cx=-0.28, cz=0.08),
                                     along_x("capsule", 0.3, 0.2, 0.1, BREAD, cx=0.28, cz=0.08)],
                                    collider("box", 0.8, 0.3, 0.4)))
kind("MatchaCake", 5.0, 2.0, MATCHA, ([box(1.1, 0.45, 1.1, 0, 0.225, 0, CREAM), box(1.1, 0.15, 1.1, 0, 0.525, 0, MATCHA),
                                       box(0.3, 0.08, 0.3, 0, 0.64, 0, DARK_GREEN)], collider("box", 1.1, 0.6, 1.1)))
kind("EclairWhite", 2.0, 0.08, WHITE, ([along_x("capsule", 0.7, 0.18, 0.09, BREAD, dz=0.22),
                                       along_x("capsule", 0.62, 0.12, 0.15, WHITE, dz=0.16)],
                                      collider("capsule", 0.7, 0.22, 0.22)))
kind("TartYellow", 1.5, 0.15, YELLOW, ([cyl(0.55, 0.16, 0, GOLDEN), cyl(0.46, 0.04, 0.15, YELLOW),
                                       ball(0.1, 0.08, 0.1, 0.2, RED)], collider("cylinder", 0.55, 0.2, 0.55)))
kind("MiniCherryCheesecake", 1.5, 0.1, CREAM, ([cyl(0.4, 0.06, 0, BROWN), cyl(0.4, 0.2, 0.06, CREAM),
                                               cyl(0.38, 0.04, 0.26, DARK_RED), ball(0.1, 0.1, 0.1, 0.34, RED)],
                                              collider("cylinder", 0.4, 0.36, 0.4)))
kind("YellowCheescake", 8.0, 5.0, CHEESE, ([cyl(1.8, 0.12, 0, BROWN), cyl(1.8, 0.55, 0.12, rgb(1.0, 0.9, 0.5)),
                                            cyl(1.76, 0.05, 0.67, CHEESE)], collider("cylinder", 1.8, 0.72, 1.8)))
kind("NapoleonPink", 2.5, 0.2, PINK, ([box(0.65, 0.1, 0.38, 0, 0.05, 0, BREAD), box(0.65, 0.12, 0.38, 0, 0.16, 0, CREAM),
                                      box(0.65, 0.1, 0.38, 0, 0.27, 0, BREAD), box(0.65, 0.06, 0.38, 0, 0.35, 0, PINK)],
                                     collider("box", 0.65, 0.38, 0.38)))
kind("NapoleonChocolate", 22.0, 6.0, CHOCOLATE, ([box(2.2, 0.25, 1.4, 0, 0.125, 0, BREAD),
                                                 box(2.2, 0.2, 1.4, 0, 0.35, 0, CREAM),
                                                 box(2.2, 0.15, 1.4, 0, 0.525, 0, BREAD),
                                                 box(2.2, 0.1, 1.4, 0, 0.65, 0, CHOCOLATE)],
                                                collider("box", 2.2, 0.7, 1.4)))
kind("WhiteDonut", 1.5, 0.1, WHITE, ([torus(0.55, 0.17, 0, BREAD), torus(0.53, 0.12, 0.07, WHITE),
                                     box(0.06, 0.02, 0.02, 0.15, 0.185, 0.05, PINK, 40)],
                                    collider("cylinder", 0.55, 0.2, 0.55)))
kind("ColaSmall", 1.0, 0.35, COLA_RED, ([cyl(0.3, 0.48, 0, COLA_RED), cyl(0.3, 0.06, 0.48, WHITE),
                                        cyl(0.04, 0.2, 0.54, WHITE, cx=0.05)], collider("cylinder", 0.3, 0.54, 0.3)))
kind("SmallBurger", 2.0, 0.25, BREAD, ([cyl(0.5, 0.1, 0, BREAD), cyl(0.55, 0.08, 0.1, MEAT),
                                       cyl(0.56, 0.03, 0.18, LEAF), ball(0.52, 0.26, 0.52, 0.27, BREAD)],
                                      collider("cylinder", 0.55, 0.42, 0.55)))
kind("ClubSw", 2.5, 0.25, BREAD, ([box(0.65, 0.1, 0.35, 0, 0.05, 0, WHITE), box(0.63, 0.08, 0.34, 0, 0.14, 0, rgb(1.0, 0.6, 0.6)),
                                  box(0.66, 0.04, 0.36, 0, 0.2, 0, LEAF), box(0.65, 0.1, 0.35, 0, 0.27, 0, WHITE)],
                                 collider("box", 0.65, 0.45, 0.35)))
kind("BigBurger", 6.0, 3.0, BREAD, ([cyl(1.4, 0.25, 0, BREAD), cyl(1.5, 0.25, 0.25, MEAT), cyl(1.52, 0.08, 0.5, CHEESE),
                                     ball(1.45, 0.7, 1.45, 0.58, BREAD)], collider("cylinder", 1.5, 0.95, 1.5)))
kind("Fries", 1.5, 0.15, YELLOW, ([box(0.36, 0.3, 0.22, 0, 0.15, 0, PAPER_RED), box(0.05, 0.2, 0.05, -0.08, 0.38, 0, YELLOW),
                                  box(0.05, 0.2, 0.05, 0.02, 0.4, 0.03, YELLOW), box(0.05, 0.2, 0.05, 0.1, 0.37, -0.03, YELLOW)],
                                 collider("box", 0.36, 0.48, 0.24)))
kind("HotDog", 3.0, 0.2, BREAD, ([along_x("capsule", 0.8, 0.22, 0.11, BREAD, dz=0.3),
                                 along_x("capsule", 0.9, 0.14, 0.18, rgb(0.75, 0.3, 0.15)),
                                 box(0.6, 0.02, 0.04, 0, 0.255, 0, YELLOW)], collider("box", 0.9, 0.26, 0.3)))
kind("HugeCola", 4.0, 6.0, COLA_RED, ([cyl(1.3, 2.3, 0, COLA_RED), cyl(1.32, 0.15, 2.3, WHITE),
                                       box(1.32, 0.4, 1.32, 0, 1.2, 0, WHITE), cyl(0.12, 0.6, 2.4, WHITE, cx=0.2)],
                                      collider("cylinder", 1.3, 2.45, 1.3)))
kind("Khinkali", 1.0, 0.06, CREAM, ([ball(0.38, 0.26, 0.38, 0.13, CREAM), cone(0.22, 0.14, 0.2, CREAM),
                                    cyl(0.06, 0.05, 0.33, BREAD)], collider("cylinder", 0.38, 0.38, 0.38)))
kind("Pizza", 24.0, 3.0, CHEESE, ([cyl(2.6, 0.12, 0, GOLDEN), cyl(2.4, 0.02, 0.12, TOMATO_SAUCE),
                                  cyl(2.3, 0.02, 0.135, CHEESE), cyl(0.3, 0.025, 0.15, TOMATO_SAUCE, cx=0.6, cz=0.3)],
                                 collider("cylinder", 2.6, 0.16, 2.6)))
kind("OnionFries", 2.0, 0.15, GOLDEN, ([box(0.4, 0.25, 0.3, 0, 0.125, 0, WHITE), box(0.42, 0.08, 0.32, 0, 0.12, 0, PAPER_RED),
                                       torus(0.26, 0.1, 0.22, GOLDEN), torus(0.22, 0.09, 0.27, ONION_SKIN)],
                                      collider("box", 0.5, 0.36, 0.38)))
kind("Noodles", 2.5, 0.3, WHITE, ([box(0.5, 0.5, 0.45, 0, 0.25, 0, WHITE), box(0.51, 0.1, 0.46, 0, 0.3, 0, PAPER_RED),
                                  box(0.44, 0.04, 0.4, 0, 0.5, 0, rgb(0.95, 0.8, 0.45)),
                                  box(0.03, 0.03, 0.55, 0.05, 0.56, 0, BROWN, 15)], collider("box", 0.55, 0.58, 0.5)))
kind("ChickenBucket", 36.0, 14.0, PAPER_RED, ([cyl(2.5, 2.0, 0, WHITE), cyl(2.52, 0.6, 0.7, PAPER_RED),
                                              ball(2.3, 0.8, 2.3, 2.05, GOLDEN), ball(0.7, 0.5, 0.6, 2.35, BREAD, cx=0.4)],
                                             collider("cylinder", 2.8, 2.45, 2.8)))
kind("Sushi_1", 1.0, 0.05, SALMON, nigiri(SALMON))
kind("Sushi_2", 1.0, 0.05, TUNA, nigiri(TUNA))
kind("Sushi_3", 1.0, 0.05, SHRIMP, nigiri(SHRIMP, length=0.4))
kind("Sushi_4", 1.0, 0.05, EGG, nigiri(EGG, band=NORI))
kind("Sushi_5", 1.0, 0.05, SALMON, maki(NORI, RICE, SALMON))
kind("Sushi_6", 1.0, 0.05, LEAF, maki(NORI, RICE, LEAF))
kind("Sushi_7", 1.0, 0.05, RICE, maki(RICE, ORANGE, rgb(0.9, 0.4, 0.3), d=0.26))
kind("Sushi_8", 1.0, 0.05, ORANGE, ([cyl(0.26, 0.18, 0, NORI), cyl(0.22, 0.04, 0.17, RICE), ball(0.22, 0.1, 0.22, 0.22, ORANGE)],
                                   collider("cylinder", 0.26, 0.26, 0.26)))
kind("Sushi_9", 1.0, 0.05, EEL, nigiri(EEL, band=NORI, length=0.4))
kind("Sushi_10", 1.5, 0.06, NORI, ([along_x("cone", 0.42, 0.24, 0.12, NORI, cx=-0.04), ball(0.16, 0.14, 0.16, 0.16, RICE, cx=0.16),
                                   ball(0.1, 0.06, 0.1, 0.24, SALMON, cx=0.17)], collider("capsule", 0.5, 0.24, 0.24)))
kind("Sushi_11", 1.5, 0.08, RICE, ([box(0.36, 0.28, 0.18, 0, 0.14, 0, RICE), box(0.26, 0.14, 0.19, 0, 0.35, 0, RICE),
                                   box(0.2, 0.16, 0.185, 0, 0.08, 0, NORI)], collider("box", 0.38, 0.42, 0.2)))
kind("Sushi_12", 3.0, 0.3, LEAF, ([box(1.0, 0.18, 0.3, 0, 0.09, 0, RICE), box(0.98, 0.1, 0.26, 0, 0.23, 0, rgb(0.6, 0.8, 0.3)),
                                  box(0.8, 0.02, 0.04, 0, 0.285, 0, EEL), ball(0.14, 0.12, 0.1, 0.22, rgb(0.9, 0.4, 0.3), cx=0.52)],
                                 collider("box", 1.0, 0.3, 0.32)))
kind("Sushi_13", 6.0, 1.0, WOOD, ([box(1.4, 0.1, 0.7, 0, 0.05, 0, WOOD), box(1.2, 0.12, 0.24, 0, 0.16, -0.14, RICE),
                                   box(1.2, 0.06, 0.26, 0, 0.25, -0.14, SALMON), cyl(0.22, 0.2, 0.1, NORI, cx=0.3, cz=0.18)],
                                  collider("box", 1.4, 0.3, 0.7)))
kind("FF_8", 2.0, 0.15, CHEESE, ([box(0.6, 0.28, 0.22, 0, 0.14, 0, CHEESE), box(0.5, 0.06, 0.24, 0, 0.27, 0, LEAF),
                                 box(0.4, 0.05, 0.25, 0, 0.31, 0, TOMATO_SAUCE)], collider("box", 0.6, 0.32, 0.26)))
kind("FF_9", 50.0, 6.0, BREAD, ([along_x("capsule", 3.3, 0.45, 0.22, BREAD, dz=0.7),
                                along_x("capsule", 3.0, 0.12, 0.44, LEAF, dz=0.72),
                                box(2.8, 0.1, 0.6, 0, 0.4, 0, rgb(1.0, 0.6, 0.6)),
                                along_x("capsule", 3.25, 0.2, 0.56, BREAD, dz=0.66)],
                               collider("box", 3.4, 0.66, 0.72)))
kind("Sushi_14", 10.0, 3.0, LACQUER, ([cyl(2.0, 0.14, 0, LACQUER), torus(1.7, 0.22, 0.14, NORI), torus(1.66, 0.23, 0.14, RICE),
                                      cyl(0.7, 0.16, 0.14, SALMON)], collider("cylinder", 2.0, 0.38, 2.0)))
kind("Sushi_15", 52.0, 10.0, WOOD, ([box(3.2, 0.4, 1.3, 0, 0.2, 0, WOOD), box(2.9, 0.12, 1.0, 0, 0.46, 0, RICE),
                                    box(1.2, 0.08, 0.9, -0.75, 0.55, 0, SALMON), box(1.2, 0.08, 0.9, 0.75, 0.55, 0, TUNA)],
                                   collider("box", 3.2, 0.6, 1.3)))

TYPE_NAMES = [k["Type"] for k in KINDS]
KIND = {k["Type"]: k for k in KINDS}
ENUM_ORDER = ("Apple Cherry Banana Watermallon Coconut Lemon Pineapple Orange Carrot Onion Tomatoe Radish Leek "
              "Eggplant Cabbage DonutBlack CupCakeBlue CupCakeYellow CupCakeWhite CupCakePink CakePink CakeBlack "
              "AmericanPie GreenBigCake CarrotCake StrawberryCake Croissant MatchaCake EclairWhite TartYellow "
              "MiniCherryCheesecake YellowCheescake NapoleonPink NapoleonChocolate WhiteDonut ColaSmall SmallBurger "
              "ClubSw BigBurger Fries HotDog HugeCola Khinkali Pizza OnionFries Noodles ChickenBucket Sushi_1 "
              "Sushi_2 Sushi_3 Sushi_4 Sushi_5 Sushi_6 Sushi_7 Sushi_8 Sushi_9 Sushi_10 Sushi_11 Sushi_12 Sushi_13 "
              "FF_8 FF_9 Sushi_14 Sushi_15").split()

# ---- geometry shared by the checks, the layout and the pacing model ---------------------
def collider_of(type_name):
    return KIND[type_name]["collider"]

def footprint_half(type_name, rot_deg):
    """Half extents (x, z) of the collider's bounding box after turning by rot_deg about y:
    what the opening compares with its radius."""
    c = collider_of(type_name)
    sx, sy, sz = c["size"]
    ca, sa = abs(math.cos(math.radians(rot_deg))), abs(math.sin(math.radians(rot_deg)))
    shape = c["shape"]
    if shape == "sphere":
        r = max(sx, sy, sz) / 2
        return r, r
    if shape == "cylinder":
        r = max(sx, sz) / 2
        return r, r
    if shape == "capsule" and sx >= sy and sx >= sz:
        r = max(sy, sz) / 2
        h = sx / 2 - r
        return ca * h + r, sa * h + r
    if shape == "capsule" and sz >= sx and sz >= sy:
        r = max(sx, sy) / 2
        h = sz / 2 - r
        return sa * h + r, ca * h + r
    if shape == "capsule":
        r = max(sx, sz) / 2
        return r, r
    return ca * sx / 2 + sa * sz / 2, sa * sx / 2 + ca * sz / 2

def fit_radius(type_name, rot_deg):
    return max(footprint_half(type_name, rot_deg))

def widest(type_name):
    """Widest side of the footprint over every turn: the size class of the kind."""
    return max(2 * fit_radius(type_name, a) for a in range(0, 180, 5))

def vertical_span(type_name, y):
    c = collider_of(type_name)
    return y + c["center"][1] - c["size"][1] / 2, y + c["center"][1] + c["size"][1] / 2

def rect_axes(rot_deg):
    # Turning by +a about y maps local x to (cos a, -sin a) and local z to (sin a, cos a) in
    # (x, z), as the engine's quaternions do; the layout check must agree with the game's.
    a = math.radians(rot_deg)
    return (math.cos(a), -math.sin(a)), (math.sin(a), math.cos(a))

def rects_overlap(a, b, gap):
    """a, b: (x, z, half_x, half_z, rot_deg) of the collider's footprint rectangle."""
    ax, az, ahx, ahz, arot = a
    bx, bz, bhx, bhz, brot = b
    dx, dz = bx - ax, bz - az
    if dx * dx + dz * dz > (math.hypot(ahx, ahz) + math.hypot(bhx, bhz) + gap) ** 2:
        return False
    au, av = rect_axes(arot)
    bu, bv = rect_axes(brot)
    for axis in (au, av, bu, bv):
        ra = ahx * abs(axis[0] * au[0] + axis[1] * au[1]) + ahz * abs(axis[0] * av[0] + axis[1] * av[1])
        rb = bhx * abs(axis[0] * bu[0] + axis[1] * bu[1]) + bhz * abs(axis[0] * bv[0] + axis[1] * bv[1])
        if abs(dx * axis[0] + dz * axis[1]) >= ra + rb + gap:
            return False
    return True

def validate_kinds():
    assert TYPE_NAMES == ENUM_ORDER, "kinds must follow the enumeration"
    for k in KINDS:
        name, c = k["Type"], k["collider"]
        assert 1 <= len(k["parts"]) <= 4, name
        assert 0.05 <= k["mass"] <= 20, name
        assert k["RewardAmount"] > 0, name
        sx, sy, sz = c["size"]
        assert min(c["size"]) >= 0.1, f"{name}: collider thinner than 0.1"
        assert c["center"][0] == 0 and c["center"][2] == 0, f"{name}: collider off the vertical axis"
        assert abs(vertical_span(name, 0)[0]) < 1e-6, f"{name}: collider must rest on the origin"
        if c["shape"] == "sphere":
            assert sx == sy == sz, f"{name}: sphere collider must be round"
        if c["shape"] == "cylinder":
            assert sx == sz, f"{name}: cylinder collider must be round"
        if c["shape"] == "capsule":
            minor = sorted(c["size"])[:2]
            assert minor[0] == minor[1], f"{name}: capsule collider must be round across"
        for p in k["parts"]:
            assert all(v > 0 for v in p["size"]), name
    sizes = [widest(n) for n in TYPE_NAMES]
    assert 0.15 <= min(sizes) <= 0.3 and 2.5 <= max(sizes) <= 3.6, (min(sizes), max(sizes))

# ---- themes ------------------------------------------------------------------------------
def size_class(type_name):
    w = widest(type_name)
    if w < 0.62:
        return "S"
    if w < 1.36:
        return "M"
    if w < 2.35:
        return "L"
    return "H"

FRUIT = ["Apple", "Cherry", "Banana", "Watermallon", "Coconut", "Lemon", "Pineapple", "Orange", "Carrot", "Onion",
         "Tomatoe", "Radish", "Leek", "Eggplant", "Cabbage"]
SWEETS = ["DonutBlack", "CupCakeBlue", "CupCakeYellow", "CupCakeWhite", "CupCakePink", "CakePink", "CakeBlack",
          "AmericanPie", "GreenBigCake", "CarrotCake", "StrawberryCake", "Croissant", "MatchaCake", "EclairWhite",
          "TartYellow", "MiniCherryCheesecake", "YellowCheescake", "NapoleonPink", "NapoleonChocolate", "WhiteDonut"]
FAST_FOOD = ["ColaSmall", "SmallBurger", "ClubSw", "BigBurger", "Fries", "HotDog", "HugeCola", "Khinkali", "Pizza",
             "OnionFries", "Noodles", "ChickenBucket", "FF_8", "FF_9"] + [f"Sushi_{i}" for i in range(1, 16)]
# Fruit has few big kinds of its own; the fruit desserts fill its large classes.
FRUIT_DESSERTS = ["AmericanPie", "CarrotCake", "StrawberryCake", "TartYellow", "MiniCherryCheesecake"]

THEMES = [
    {"theme": "fruit", "kinds": FRUIT + FRUIT_DESSERTS, "ground": (0.55, 0.78, 0.42),
     "names": ["Orchard", "Veggie Patch", "Farmers' Market", "Greenhouse", "Harvest Field", "Fruit Stand",
               "Kitchen Garden", "Melon Meadow", "Allotment", "Harvest Festival"]},
    {"theme": "sweets", "kinds": SWEETS + ["Cherry"], "ground": (0.96, 0.78, 0.84),
     "names": ["Bakery", "Cupcake Corner", "Patisserie", "Donut Shop", "Cake Fair", "Sugar Street",
               "Tea Party", "Dessert Buffet", "Confectionery", "Wedding Cake Hall"]},
    {"theme": "fastfood", "kinds": FAST_FOOD, "ground": (0.74, 0.82, 0.92),
     "names": ["Food Court", "Sushi Bar", "Burger Joint", "Night Market", "Drive-In", "Conveyor Sushi",
               "Pizza Parlour", "Street Food Alley", "Diner", "Food Festival"]},
]

def theme_of(n):
    return THEMES[(n - 1) % 3]

def kinds_by_class(n):
    """Kinds of a level by size class; later levels blend in the next theme's food."""
    own = theme_of(n)["kinds"]
    guest = THEMES[n % 3]["kinds"]
    blend = 0.0 if n < 7 else 0.2 if n < 19 else 0.3
    classes = {c: [] for c in "SMLH"}
    for name in own:
        classes[size_class(name)].append((name, 1.0))
    for name in guest:
        if name not in own:
            classes[size_class(name)].append((name, blend))
    return {c: [(k, w) for k, w in v if w > 0] for c, v in classes.items()}

# ---- placement ---------------------------------------------------------------------------
GAP = 0.06          # free space kept between neighbouring footprints
EDGE_MARGIN = 0.6   # free band along the ground's edge
START_CLEAR = 2.2   # no food this close to the hole's start: it would fall in during the warmup
CELL = 2.0
GROUND_BASE, GROUND_GROWTH = 31.0, 27.0   # ground width at level 1, and what it gains by the last
NEAR_SHARE = 0.45                         # share of the small food laid out in patterns near the start

class Layout:
    def __init__(self, width, depth, start):
        self.width, self.depth, self.start = width, depth, start
        self.items = []
        self.grid = {}

    def _cells(self, x, z, reach):
        for cx in range(int(math.floor((x - reach) / CELL)), int(math.floor((x + reach) / CELL)) + 1):
            for cz in range(int(math.floor((z - reach) / CELL)), int(math.floor((z + reach) / CELL)) + 1):
                yield cx, cz

    def fits(self, type_name, x, z, rot, y=0.0, gap=GAP):
        hx, hz = footprint_half(type_name, rot)
        if abs(x) + hx > self.width / 2 - EDGE_MARGIN or abs(z) + hz > self.depth / 2 - EDGE_MARGIN:
            return False
        if math.hypot(x - self.start[0], z - self.start[1]) < START_CLEAR + max(hx, hz):
            return False
        size = collider_of(type_name)["size"]
        me = (x, z, size[0] / 2, size[2] / 2, rot)
        lo, hi = vertical_span(type_name, y)
        reach = math.hypot(size[0], size[2]) / 2
        seen = set()
        for cell in self._cells(x, z, reach):
            for idx in self.grid.get(cell, ()):
                if idx in seen:
                    continue
                seen.add(idx)
                other = self.items[idx]
                olo, ohi = vertical_span(other["type"], other["position"][1])
                if min(hi, ohi) - max(lo, olo) <= 1e-3:
                    continue
                osize = collider_of(other["type"])["size"]
                them = (other["position"][0], other["position"][2], osize[0] / 2, osize[2] / 2, other["rotationY"])
                if rects_overlap(me, them, gap):
                    return False
        return True

    def add(self, type_name, x, z, rot, y=0.0, unstable=False, gap=GAP):
        rot = round(rot % 360.0, 1)
        x, y, z = round(x, 3), round(y, 3), round(z, 3)
        if not self.fits(type_name, x, z, rot, y, gap):
            return None
        idx = len(self.items)
        self.items.append({"type": type_name, "position": [x, y, z], "rotationY": rot, "unstable": unstable})
        size = collider_of(type_name)["size"]
        for cell in self._cells(x, z, math.hypot(size[0], size[2]) / 2):
            self.grid.setdefault(cell, []).append(idx)
        return idx

    def top_of(self, idx):
        item = self.items[idx]
        return vertical_span(item["type"], item["position"][1])[1]

    def distance(self, x, z):
        return math.hypot(x - self.start[0], z - self.start[1])

    def far_reach(self):
        sx, sz = self.start
        return max(math.hypot(cx - sx, cz - sz) for cx in (-self.width / 2, self.width / 2)
                   for cz in (-self.depth / 2, self.depth / 2))


def pick(rng, weighted):
    total = sum(w for _, w in weighted)
    r = rng.uniform(0, total)
    for name, w in weighted:
        r -= w
        if r <= 0:
            return name
    return weighted[-1][0]

def spacing(type_name):
    return widest(type_name) + GAP + 0.04

def point_in_band(rng, layout, lo, hi, tries=200):
    """A random point whose distance from the start lies in [lo, hi]."""
    for _ in range(tries):
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.uniform(lo * lo, hi * hi))
        x, z = layout.start[0] + d * math.cos(a), layout.start[1] + d * math.sin(a)
        if abs(x) < layout.width / 2 - 1.5 and abs(z) < layout.depth / 2 - 1.5:
            return x, z
    return None

# Patterns: each places what fits and returns the number of items placed.
def row(layout, kinds, x, z, angle, count, rng, jitter=0.0, spread=1.0):
    step = max(spacing(k) for k in kinds) * spread
    ux, uz = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    placed = 0
    for i in range(count):
        k = kinds[i % len(kinds)]
        if layout.add(k, x + ux * step * i, z + uz * step * i, -angle + rng.uniform(-jitter, jitter)) is not None:
            placed += 1
    return placed

def grid_patch(layout, kinds, x, z, nx, nz, angle, rng, spread=1.0):
    step = max(spacing(k) for k in kinds) * spread
    ux, uz = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    placed = 0
    for i in range(nx):
        for j in range(nz):
            k = kinds[(i + j) % len(kinds)]
            ox, oz = (i - (nx - 1) / 2) * step, (j - (nz - 1) / 2) * step
            px, pz = x + ox * ux - oz * uz, z + ox * uz + oz * ux
            if layout.add(k, px, pz, -angle + rng.choice((0, 90))) is not None:
                placed += 1
    return placed

def ring(layout, kinds, x, z, radius, rng, count=None, spread=1.0):
    step = max(spacing(k) for k in kinds) * spread
    n = count or max(5, int(2 * math.pi * radius / step))
    phase = rng.uniform(0, 360)
    placed = 0
    for i in range(n):
        a = phase + 360.0 * i / n
        px, pz = x + radius * math.cos(math.radians(a)), z + radius * math.sin(math.radians(a))
        if layout.add(kinds[i % len(kinds)], px, pz, -a + 90) is not None:
            placed += 1
    return placed

def spiral(layout, kinds, x, z, count, rng, spread=1.0):
    step = max(spacing(k) for k in kinds) * spread
    placed, a, r = 0, rng.uniform(0, 2 * math.pi), step * 1.2
    for i in range(count * 3):
        if placed >= count:
            break
        px, pz = x + r * math.cos(a), z + r * math.sin(a)
        if layout.add(kinds[i % len(kinds)], px, pz, math.degrees(-a)) is not None:
            placed += 1
        a += step / r
        r += step * step / (2 * math.pi * r)
    return placed

def scatter(layout, weighted, x, z, radius, count, rng):
    placed = 0
    for _ in range(count * 6):
        if placed >= count:
            break
        a, d = rng.uniform(0, 2 * math.pi), radius * math.sqrt(rng.random())
        if layout.add(pick(rng, weighted), x + d * math.cos(a), z + d * math.sin(a), rng.uniform(0, 360)) is not None:
            placed += 1
    return placed

def column(layout, type_name, x, z, height, rng, unstable=False):
    """A stable stack of flat-topped food; returns the indices placed."""
    placed, y = [], 0.0
    rot = rng.uniform(0, 360)
    for _ in range(height):
        idx = layout.add(type_name, x, z, rot, y, unstable=unstable)
        if idx is None:
            break
        placed.append(idx)
        y = layout.top_of(idx) + 0.002
    return placed

def pyramid(layout, type_name, x, z, base, rng, unstable=True):
    """Square layers, each resting on the tops of the layer below, half a step in."""
    step = widest(type_name) + 0.01
    placed, y = [], 0.0
    rot = rng.uniform(0, 90)
    ux, uz = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for layer in range(base):
        n = base - layer
        top = y
        for i in range(n):
            for j in range(n):
                ox, oz = (i - (n - 1) / 2) * step, (j - (n - 1) / 2) * step
                idx = layout.add(type_name, x + ox * ux - oz * uz, z + ox * uz + oz * ux, -rot, y,
                                 unstable=unstable, gap=0.005)
                if idx is None:
                    if layer == 0:
                        return placed  # no room for the base: leave what stands
                    continue
                placed.append(idx)
                top = max(top, layout.top_of(idx))
        y = top + 0.002
    return placed

TOPPINGS = {
    # base kind: (topping kinds, ring radius as a share of the base's half width, count)
    "YellowCheescake": (["Cherry"], 0.7, 8),
    "AmericanPie": (["Cherry"], 0.65, 7),
    "MatchaCake": (["Cherry"], 0.5, 4),
    "CarrotCake": (["Carrot"], 0.0, 1),
    "NapoleonChocolate": (["CupCakePink", "CupCakeWhite"], 0.55, 6),
    "Sushi_15": (["Sushi_1", "Sushi_2", "Sushi_4", "Sushi_9"], 0.5, 6),
    "Sushi_14": (["Sushi_5", "Sushi_6", "Sushi_7"], 0.55, 6),
    "Sushi_13": (["Sushi_8"], 0.45, 3),
    "Pizza": (["Khinkali"], 0.0, 1),
}

def topped(layout, base, x, z, rng):
    """A flat big item with small food on its top: the small food is out of reach until the
    base is swallowed."""
    rot = rng.uniform(0, 360)
    idx = layout.add(base, x, z, rot)
    if idx is None:
        return []
    placed = [idx]
    kinds, share, count = TOPPINGS[base]
    y = layout.top_of(idx) + 0.002
    coll = collider_of(base)
    size = coll["size"]
    spots = []
    if coll["shape"] == "box":
        # Rows along the base's own axes, kept wholly on its top.
        step = max(spacing(k) for k in kinds)
        cols = max(1, min(count, int((size[0] - 0.1) // step)))
        rows = max(1, min((count + cols - 1) // cols, int((size[2] - 0.1) // step)))
        for j in range(rows):
            for i in range(cols):
                spots.append(((i - (cols - 1) / 2) * step, (j - (rows - 1) / 2) * step))
        spots = spots[:count]
    else:
        half = min(size[0], size[2]) / 2
        for i in range(count):
            a = 2 * math.pi * i / count
            r = half * share
            if r + max(fit_radius(k, 0) for k in kinds) > half - 0.02:
                r = max(0.0, half - 0.02 - max(fit_radius(k, 0) for k in kinds))
            spots.append((r * math.cos(a), r * math.sin(a)))
    ux, uz = rect_axes(rot)
    for i, (ox, oz) in enumerate(spots):
        k = kinds[i % len(kinds)]
        px, pz = x + ox * ux[0] + oz * uz[0], z + ox * ux[1] + oz * uz[1]
        t = layout.add(k, px, pz, rot, y)
        if t is not None:
            placed.append(t)
    return placed

# ---- one level -----------------------------------------------------------------------------
PYRAMID_KINDS = {"fruit": ["Orange", "Apple", "Tomatoe", "Onion", "Coconut"],
                 "sweets": ["CupCakePink", "CupCakeBlue", "MiniCherryCheesecake"],
                 "fastfood": ["ColaSmall", "Khinkali", "Sushi_8"]}
COLUMN_KINDS = {"fruit": ["TartYellow", "AmericanPie"],
                "sweets": ["DonutBlack", "WhiteDonut", "TartYellow", "AmericanPie", "NapoleonPink"],
                "fastfood": ["Pizza", "ColaSmall", "Sushi_14"]}

def has_activators(n):
    return n % 4 == 0

def build_level(n):
    rng = random.Random(7919 * n + 17)
    theme = theme_of(n)
    t = (n - 1) / (LEVEL_COUNT - 1)
    target = int(round(300 + 480 * t))
    width = round(GROUND_BASE + GROUND_GROWTH * t + rng.uniform(-1, 1), 1)
    depth = round(width * rng.choice((0.9, 1.0, 1.1)), 1)
    start = (0.0, 0.0) if n % 2 == 1 else (0.0, round(-depth / 2 + 5.5, 1))
    layout = Layout(width, depth, start)
    classes = kinds_by_class(n)
    far = layout.far_reach()
    inner, middle, outer = (START_CLEAR + 0.4, 0.38 * far), (0.3 * far, 0.72 * far), (0.58 * far, 0.98 * far)
    activators = []

    def count_of(cls):
        share = {"H": 0.025 + 0.025 * t, "L": 0.05 + 0.04 * t, "M": 0.17 + 0.05 * t}[cls]
        return max(2 if cls == "H" else 4, int(round(target * share)))

    def small_pick():
        return pick(rng, classes["S"])

    # Huge food: alone or in pairs far out, some topped, some ringed by small food.
    placed, attempts = 0, 0
    while placed < count_of("H"):
        p = point_in_band(rng, layout, *outer)
        if p is None:
            break
        k = pick(rng, classes["H"])
        if k in TOPPINGS and rng.random() < 0.5:
            got = topped(layout, k, p[0], p[1], rng)
            placed += 1 if got else 0
        elif layout.add(k, p[0], p[1], rng.uniform(0, 360)) is not None:
            placed += 1
            if rng.random() < 0.6:
                small = small_pick()
                radius = widest(k) / 2 + 0.6
                ring(layout, [small], p[0], p[1], radius, rng,
                     count=min(16, int(2 * math.pi * radius / spacing(small))))
            if placed < count_of("H") and rng.random() < 0.4:
                a = rng.uniform(0, 2 * math.pi)
                d = widest(k) + 0.8
                if layout.add(k, p[0] + d * math.cos(a), p[1] + d * math.sin(a), rng.uniform(0, 360)) is not None:
                    placed += 1
        attempts += 1
        if attempts > 400:
            break

    # Large food in groups of two to four between the middle and the edge.
    placed = 0
    for _ in range(200):
        if placed >= count_of("L"):
            break
        p = point_in_band(rng, layout, middle[0] + 2, outer[1])
        if p is None:
            break
        k = pick(rng, classes["L"])
        if k in TOPPINGS and rng.random() < 0.35:
            placed += 1 if topped(layout, k, p[0], p[1], rng) else 0
            continue
        group = rng.randint(2, 4)
        placed += scatter(layout, [(k, 1.0)], p[0], p[1], widest(k) * 1.4, min(group, count_of("L") - placed), rng)

    # Stacks: columns of flat food; pyramids held in place until released, where the level
    # has activators for them.
    for _ in range(rng.randint(2, 4)):
        p = point_in_band(rng, layout, *middle)
        if p is None:
            continue
        k = rng.choice(COLUMN_KINDS[theme["theme"]])
        column(layout, k, p[0], p[1], rng.randint(2, 5 if widest(k) < 1 else 3), rng)
    if has_activators(n):
        for _ in range(rng.randint(2, 3)):
            p = point_in_band(rng, layout, inner[1] * 0.8, middle[1])
            if p is None:
                continue
            k = rng.choice(PYRAMID_KINDS[theme["theme"]])
            pile = pyramid(layout, k, p[0], p[1], rng.choice((3, 3, 4)), rng)
            if pile:
                xs = [layout.items[i]["position"][0] for i in pile]
                zs = [layout.items[i]["position"][2] for i in pile]
                top = max(layout.top_of(i) for i in pile)
                w = widest(k)
                activators.append({"position": r3([(min(xs) + max(xs)) / 2, top / 2 + 0.25, (min(zs) + max(zs)) / 2]),
                                   "size": r3([max(xs) - min(xs) + w + 1.5, top + 0.5, max(zs) - min(zs) + w + 1.5])})

    # Medium food: clusters and short rows around the middle.
    placed = 0
    for _ in range(400):
        if placed >= count_of("M"):
            break
        p = point_in_band(rng, layout, inner[1] * 0.7, outer[1])
        if p is None:
            break
        k = pick(rng, classes["M"])
        want = min(rng.randint(3, 7), count_of("M") - placed)
        if rng.random() < 0.4:
            placed += row(layout, [k], p[0], p[1], rng.uniform(0, 180), want, rng, jitter=10)
        else:
            placed += scatter(layout, [(k, 1.0)], p[0], p[1], 1.2 + want * 0.35, want, rng)

    # Small food: patterns near the start, then clusters spread over the whole ground.
    near = int(NEAR_SHARE * (target - len(layout.items)))
    start_count = len(layout.items)
    for _ in range(300):
        if len(layout.items) - start_count >= near:
            break
        p = point_in_band(rng, layout, *inner)
        if p is None:
            break
        shape = rng.random()
        kinds = [small_pick()] if rng.random() < 0.6 else [small_pick(), small_pick()]
        spread = rng.uniform(1.2, 2.0)
        if shape < 0.3:
            row(layout, kinds, p[0], p[1], rng.uniform(0, 180), rng.randint(6, 14), rng, spread=spread)
        elif shape < 0.55:
            grid_patch(layout, kinds, p[0], p[1], rng.randint(3, 5), rng.randint(3, 5), rng.uniform(0, 90), rng,
                       spread=spread)
        elif shape < 0.75:
            ring(layout, kinds, p[0], p[1], rng.uniform(0.8, 1.8), rng, spread=spread)
        elif shape < 0.85:
            spiral(layout, kinds, p[0], p[1], rng.randint(10, 18), rng, spread=spread)
        else:
            scatter(layout, classes["S"], p[0], p[1], 2.0, rng.randint(6, 12), rng)
    for _ in range(2000):
        if len(layout.items) >= target:
            break
        p = point_in_band(rng, layout, inner[0], outer[1])
        if p is None:
            break
        want = min(rng.randint(4, 12), target - len(layout.items))
        if rng.random() < 0.3:
            row(layout, [small_pick()], p[0], p[1], rng.uniform(0, 180), want, rng, jitter=15)
        else:
            scatter(layout, classes["S"], p[0], p[1], 1.0 + want * 0.15, want, rng)

    g = theme["ground"]
    shade = 1.0 + rng.uniform(-0.04, 0.04)
    level = {
        "name": theme["names"][(n - 1) // 3],
        "theme": theme["theme"],
        "ground": {"size": [width, depth], "color": rgb(*(min(1.0, c * shade) for c in g))},
        "holeStart": list(start),
        "time": level_time(n),
        "items": layout.items,
    }
    if activators:
        level["unstableActivators"] = activators
    return level

# ---- checks on a finished level --------------------------------------------------------------
def check_level(n, level):
    items = level["items"]
    w, d = level["ground"]["size"]
    assert 300 <= len(items) <= 800, f"level {n}: {len(items)} items"
    layout = Layout(w, d, level["holeStart"])
    for i, it in enumerate(items):
        x, y, z = it["position"]
        # Re-adding every item to an empty layout repeats the overlap and bounds checks.
        assert layout.add(it["type"], x, z, it["rotationY"], y, it["unstable"], gap=0.0) is not None, \
            f"level {n}: item {i} ({it['type']}) overlaps or leaves the ground"
        if it["unstable"]:
            assert any(all(abs(p - c) <= s / 2 for p, c, s in zip(it["position"], a["position"], a["size"]))
                       for a in level.get("unstableActivators", [])), f"level {n}: item {i} has no activator"

# ---- pacing model: a greedy player ------------------------------------------------------------
def exp_needed(level):
    return BASE_EXP * LEVEL_EXP_MULTIPLIER ** level

def play(level, efficiency, fall_time, seconds=90.0, dt=0.05):
    """Steers towards the item that fits with the best reward for its distance and swallows
    whatever fits under the opening on the way. It moves at `efficiency` x the hole's speed,
    but over food that fits no faster than the opening's radius per `fall_time` seconds:
    food has to stay over the opening long enough to drop. Items on top of others wait
    until what carries them is gone. Returns the radius and the share of the level's reward
    at marks in seconds, the time of the win and the time each radius was reached."""
    items = level["items"]
    n = len(items)
    pos = [(it["position"][0], it["position"][2]) for it in items]
    fit = [fit_radius(it["type"], it["rotationY"]) for it in items]
    reward = [KIND[it["type"]]["RewardAmount"] for it in items]
    below = [[] for _ in range(n)]
    for i, it in enumerate(items):
        if it["position"][1] <= 0:
            continue
        lo = vertical_span(it["type"], it["position"][1])[0]
        for j, other in enumerate(items):
            if j != i and abs(vertical_span(other["type"], other["position"][1])[1] - lo) < 0.01 and \
                    math.hypot(pos[i][0] - pos[j][0], pos[i][1] - pos[j][1]) < fit[i] + fit[j]:
                below[i].append(j)
    buckets = {}
    for i, (px, pz) in enumerate(pos):
        buckets.setdefault((int(math.floor(px / CELL)), int(math.floor(pz / CELL))), []).append(i)
    alive = [True] * n
    total = sum(reward)
    scale = 1.0 + SCALE_STEP * SIZE_UPGRADE_LEVEL
    exp_level = 1 + SIZE_UPGRADE_LEVEL
    exp, points, speed = 0.0, 0.0, START_SPEED + 0.2
    x, z = level["holeStart"]
    t, target, over_food = 0.0, None, False
    marks = {"radius": {}, "share": {}, "win": None, "reach": {}}

    def free(i):
        return alive[i] and all(not alive[j] for j in below[i])

    while t < seconds:
        r = OPENING_RADIUS * scale
        if target is None or not alive[target]:
            # Worth over distance: big food that has just started to fit draws the player.
            best, target = None, None
            for i in range(n):
                if free(i) and fit[i] <= r:
                    value = reward[i] / (math.hypot(pos[i][0] - x, pos[i][1] - z) + 3.0)
                    if best is None or value > best:
                        best, target = value, i
            if target is None:
                break
        tx, tz = pos[target]
        dist = math.hypot(tx - x, tz - z)
        move = speed * efficiency * dt
        if over_food:
            move = min(move, r / fall_time * dt)
        if dist > 1e-6:
            f = min(1.0, move / dist)
            x, z = x + (tx - x) * f, z + (tz - z) * f
        near = []
        reach = 2 * r
        for cx in range(int(math.floor((x - reach) / CELL)), int(math.floor((x + reach) / CELL)) + 1):
            for cz in range(int(math.floor((z - reach) / CELL)), int(math.floor((z + reach) / CELL)) + 1):
                near.extend(buckets.get((cx, cz), ()))
        over_food = False
        for i in near:
            if not alive[i] or fit[i] > r:
                continue
            d2 = (pos[i][0] - x) ** 2 + (pos[i][1] - z) ** 2
            if d2 <= reach * reach:
                over_food = True
            if d2 <= r * r and free(i):
                alive[i] = False
                exp += reward[i]
                points += reward[i]
                if exp >= exp_needed(exp_level):
                    exp_level += 1
                    scale += SCALE_STEP
                    speed += 0.2
                    exp = 0.0
                    marks["reach"].setdefault(round(OPENING_RADIUS * scale, 3), round(t, 1))
        t += dt
        for mark in (30, 45, 60, 75, 90):
            if abs(t - mark) < dt / 2:
                marks["radius"][mark] = OPENING_RADIUS * scale
                marks["share"][mark] = points / total
        if marks["win"] is None and points >= DESIRED_SHARE * total:
            marks["win"] = t
    for mark in (30, 45, 60, 75, 90):
        marks["radius"].setdefault(mark, OPENING_RADIUS * scale)
        marks["share"].setdefault(mark, points / total)
    return marks

# ---- output ------------------------------------------------------------------------------------
def dump(obj, indent=0):
    """JSON with lists of numbers and small records on one line each, so that the files
    read (and diff) as one item or part per line."""
    pad = "  " * indent
    if isinstance(obj, dict):
        flat = json.dumps(obj, separators=(", ", ": "))
        if len(flat) + len(pad) <= 110 and not any(isinstance(v, dict) for v in obj.values()):
            return flat
        inner = ",\n".join(f"{pad}  {json.dumps(k)}: {dump(v, indent + 1)}" for k, v in obj.items())
        return "{\n" + inner + "\n" + pad + "}"
    if isinstance(obj, list) and obj and any(isinstance(v, (dict, list)) for v in obj):
        inner = ",\n".join(f"{pad}  {dump(v, indent + 1)}" for v in obj)
        return "[\n" + inner + "\n" + pad + "]"
    return json.dumps(obj, separators=(", ", ": "))

def dump_file(obj):
    return dump(obj) + "\n"

def drawn_parts():
    """The parts each kind is drawn with, as authored in the committed kinds file: the looks are
    edited there by hand, while this script owns the rewards, masses and colliders."""
    path = os.path.join(ROOT, "assets", "food", "kinds.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {k["Type"]: k["parts"] for k in json.load(f)["kinds"] if "parts" in k}

def outputs():
    authored = drawn_parts()
    kinds = [dict(k, parts=authored.get(k["Type"], k["parts"])) for k in KINDS]
    files = {os.path.join("assets", "food", "kinds.json"): dump_file({"kinds": kinds})}
    levels = {}
    for n in range(1, LEVEL_COUNT + 1):
        level = build_level(n)
        check_level(n, level)
        levels[n] = level
        files[os.path.join("assets", "levels", f"level_{n}.json")] = dump_file(level)
    return files, levels

def steps_to_fit(type_name):
    """Growth steps after the start before the kind fits at every turn."""
    start = OPENING_RADIUS * (1 + SCALE_STEP * SIZE_UPGRADE_LEVEL)
    return max(0, math.ceil((widest(type_name) / 2 - start) / (OPENING_RADIUS * SCALE_STEP) - 1e-9))

def summary(levels, pace):
    print("kind                  class  widest  steps  reward")
    for name in TYPE_NAMES:
        print(f"{name:22s} {size_class(name):>5s}  {widest(name):6.2f}  {steps_to_fit(name):5d}  "
              f"{KIND[name]['RewardAmount']:6.1f}")
    most = max(steps_to_fit(name) for name in TYPE_NAMES)
    all_fit = OPENING_RADIUS * (1 + SCALE_STEP * (SIZE_UPGRADE_LEVEL + most))
    assert most >= 5, "the biggest food must need several growth steps"
    print()
    print(f"pacing model: hole speed {START_SPEED}, size upgrade {SIZE_UPGRADE_LEVEL}; every kind fits from radius "
          f"{all_fit:.2f} ({most} steps)")
    print("                                          |        average player               |     skilled player")
    print("level theme     ground     items  reward  |  r@30  r@60  share@60  all fit  win  |  r@60  share@60  win")
    for n, level in levels.items():
        total = sum(KIND[it["type"]]["RewardAmount"] for it in level["items"])
        line = f"{n:5d} {level['theme']:9s} {level['ground']['size'][0]:4.1f}x{level['ground']['size'][1]:4.1f} " \
               f"{len(level['items']):5d} {total:7.0f}"
        if pace:
            a, s = play(level, *AVERAGE_PLAYER), play(level, *SKILLED_PLAYER)
            fits = next((t for r, t in sorted(a["reach"].items()) if r >= all_fit - 1e-6), None)
            sec = lambda v: f"{v:4.0f}s" if v is not None else "  -- "
            line += f"  | {a['radius'][30]:5.2f} {a['radius'][60]:5.2f}  {a['share'][60]:6.0%}   {sec(fits)}  {sec(a['win'])} " \
                    f"| {s['radius'][60]:5.2f}  {s['share'][60]:6.0%}  {sec(s['win'])}"
            # The biggest food is out of reach at the start and within reach before the time is up.
            assert fits is not None and 8.0 <= fits <= BASE_TIME, f"level {n}: every kind fits at {fits}"
            # The first levels are won by an average player, the first ten by a skilled one.
            if n <= 3:
                assert a["win"] is not None and a["win"] <= BASE_TIME, f"level {n}: too hard"
            if n <= 10:
                assert s["win"] is not None and s["win"] <= BASE_TIME, f"level {n}: too hard"
        print(line)

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--no-pace", action="store_true", help="skip the greedy-player pacing check")
    args = parser.parse_args()
    validate_kinds()
    files, levels = outputs()
    if args.check:
        stale = [p for p, text in files.items()
                 if not os.path.exists(os.path.join(ROOT, p)) or open(os.path.join(ROOT, p)).read() != text]
        for p in stale:
            print(f"out of date: {p}")
        return 1 if stale else 0
    for p, text in files.items():
        full = os.path.join(ROOT, p)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    summary(levels, not args.no_pace)
    return 0

if __name__ == "__main__":
    sys.exit(main())
