#!/usr/bin/env python3
"""Generates the tuning tables and the stage maps of Barrier Duel.

Writes assets/data/character_params.json, assets/data/stages.json and assets/stages/*.tmj
(Tiled 1.8 JSON maps). The hand-written files (ball, paddle, block, gate, items, enemy names,
settings) are not touched. Run from the repository root:  python3 tools/make_content.py
The maps can be edited in Tiled afterwards; rerunning this script overwrites them.

Balance model (see the notes in the comments below and assets/data/README.md): the first
stages are won at once; from stage 11 on the enemy is a few levels ahead of the debug panel's
recommended table, because a player who buys as he goes is ahead of it, so a stage takes one
to three attempts, each lost match paying for the level-ups that win the next. Measured with
tools/balance-report.sh.
"""
import json
import math
import os
import shutil
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# --- stat tables -------------------------------------------------------------------------
# Attack and barrier grow 8 % a level up to 30 and 3.8 % a level after it, as the formulas
# extrapolate past a table's end. The rows past 30 exist only to price those levels (below).
GROWTH_ROWS = 30
PRICED_ROWS = 60  # attack and barrier
ATTACK_ROWS = PRICED_ROWS
BARRIER_ROWS = PRICED_ROWS
RAPID_ROWS = 24  # exactly 24: the debug panel's rapid-fire range is 1..24


def attack_value(level):
    if level <= GROWTH_ROWS:
        return round(10.0 * 1.08 ** (level - 1), 1)
    return round(attack_value(GROWTH_ROWS) * 1.038 ** (level - GROWTH_ROWS), 2)


def barrier_value(level):
    if level <= GROWTH_ROWS:
        return float(round(400.0 * 1.08 ** (level - 1)))
    return round(barrier_value(GROWTH_ROWS) * 1.038 ** (level - GROWTH_ROWS), 1)


def rapid_value(level):
    # 1.0 s between shots at level 1, flattening towards 0.3 s.
    return round(0.3 + 0.7 * 0.85 ** (level - 1), 3)


# Past level 30 the formulas charge 200 coins a level more than the one before; the priced rows
# take that price times a factor falling from PRICE_FACTOR_AT_31 to PRICE_FACTOR_AT_TOP, and a
# level never costs less than the one below it (so 49-60 hold at 48's price). The enemy's formula
# levels grow slowly at first and faster later, while a player who buys as he goes gains levels at
# an even pace: with the plain prices he came within five levels of the enemy at the end of the
# second round and the start of the third and won at once, and fell behind by stage 80. Dearer
# levels early and cheaper ones late keep him about as far behind as on the stages before.
PRICE_FACTOR_AT_31 = 1.5
PRICE_FACTOR_AT_TOP = 0.6


def level_cost(first_cost, level):
    if level <= GROWTH_ROWS:
        return int(round(first_cost * 1.12 ** (level - 1), -1))
    plain = level_cost(first_cost, GROWTH_ROWS) + 200 * (level - GROWTH_ROWS)
    share = (level - GROWTH_ROWS - 1) / (PRICED_ROWS - GROWTH_ROWS - 1)
    factor = PRICE_FACTOR_AT_31 + (PRICE_FACTOR_AT_TOP - PRICE_FACTOR_AT_31) * share
    return max(int(round(plain * factor, -1)), level_cost(first_cost, level - 1))


def attack_cost(level):
    return level_cost(100, level)


def barrier_cost(level):
    return level_cost(90, level)


def rapid_cost(level):
    return int(round(300 * 1.25 ** (level - 1), -1))


# --- the levels a player is expected to have at each stage (debug panel table) ------------
RECOMMENDED = {
    1: (1, 1, 1), 2: (2, 1, 1), 3: (3, 3, 2), 4: (4, 4, 3), 5: (5, 4, 3), 6: (6, 5, 4),
    7: (7, 7, 4), 8: (8, 7, 5), 9: (8, 7, 6), 10: (9, 9, 6), 11: (10, 9, 6), 12: (11, 10, 6),
    13: (11, 11, 6), 14: (12, 12, 7), 15: (13, 13, 7), 16: (15, 13, 7), 17: (15, 15, 7),
    18: (16, 15, 7), 19: (16, 16, 7), 20: (16, 16, 7), 21: (17, 17, 7), 22: (18, 17, 8),
    23: (19, 18, 8), 24: (20, 20, 8), 25: (20, 20, 8), 26: (21, 21, 8), 27: (22, 22, 8),
    28: (24, 23, 8), 29: (24, 24, 8), 30: (25, 25, 8),
}  # (attack, barrier, rapid fire)


def recommended(stage):
    if stage in RECOMMENDED:
        return RECOMMENDED[stage]
    if stage <= 35:
        return (25, 25, 10)
    if stage <= 40:
        return (30, 30, 10)
    if stage <= 45:
        return (35, 35, 10)
    return (35 + stage - 45, 35 + stage - 45, 10)


# --- stages ------------------------------------------------------------------------------
# Which layout each of the 30 stage records uses: each layout serves two neighbouring stages
# (so its block hit points fit both), and stages 25-30 revisit layouts 7-12.
LAYOUT_OF_STAGE = [1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
                   7, 8, 9, 10, 11, 12]


def first_stage_of(layout):
    return LAYOUT_OF_STAGE.index(layout) + 1


# Levels the enemy is ahead of the recommended table on stages 11-30: the player who buys as he
# goes is 3-4 levels ahead of the table on stages 5-20, so the enemy there must be too. A half
# level puts the attack one level further ahead than the barrier, a step between two whole ones.
# Each stage's lead is set from the attempts the built-in player takes there, starting from the
# levels and coins players arrive with; one level more costs him about 0.2-0.5 attempts per
# clear. These stages' records are replayed past 30 with the formulas' levels, so this tunes the
# first round alone. Stage 27 gets the least: its enemy's rapid fire reaches 11 there, four
# levels above the player's, on the sliding gates of layout 9.
AHEAD_OF_RECOMMENDED = {11: 7.5, 12: 8, 13: 7, 14: 6, 15: 6.5, 16: 6, 17: 3.5, 18: 4.5, 19: 6.5, 20: 7,
                        21: 7, 22: 6.5, 23: 5, 24: 5, 25: 4.5, 26: 5, 27: 1.5, 28: 3.5, 29: 4, 30: 3.5}


# Past stage 30 the formulas' enemy fires at level 15 at once. Held at the table's 8 up to 30,
# that jump met a player still at 7-8 and stage 33 became a wall; climbing a level every two
# stages from 23 spreads it over the end of the first round.
RAPID_FIRE_RAMP_FROM = 22


def enemy_rapid_fire(stage):
    r = recommended(stage)[2]
    if stage <= 10:
        return max(1, r - 1)  # trails by one level on the first stages
    return max(r, 8 + (stage - RAPID_FIRE_RAMP_FROM + 1) // 2) if RAPID_FIRE_RAMP_FROM < stage <= 30 else r


def enemy_levels(stage):
    """The enemy trails the recommended levels by 2 on stages 1-5, is level with them on 6-10 and
    ahead from 11 on; rapid fire trails by one level up to stage 10 and climbs from 23."""
    a, b, _ = recommended(stage)
    if stage <= 10:
        attack_lead = barrier_lead = -2 if stage <= 5 else 0
    else:
        lead = AHEAD_OF_RECOMMENDED[stage]
        attack_lead, barrier_lead = math.ceil(lead), math.floor(lead)
    # attack, rapid fire, barrier
    return max(1, a + attack_lead), enemy_rapid_fire(stage), max(1, b + barrier_lead)


# How much faster (below 1) or slower the enemy paddle re-aims on a layout than the stage's
# base interval: layouts that play easy for the player (long rallies behind walls or deleting
# gates) get a sharper enemy, those with gates in front of the barriers a duller one. Measured
# with the balance report over every round the record is replayed in. The pillars (5) split the
# field into lanes the built-in player never loses in, on stages 39-40 and 69-70 too.
TAP_FACTOR_OF_LAYOUT = {1: 0.7, 2: 0.7, 3: 1.6, 4: 0.7, 5: 0.5, 7: 1.15, 8: 0.6, 10: 1.3, 11: 1.35}


# On top of the layout's factor, a factor per record, measured on every stage the record serves
# (r, 30 + r and 60 + r) by replaying it from the levels and coins natural players arrive with. The
# response is not a trend: a few per cent either way can take a stage from 1.3 to 2 attempts and
# back, so each factor is the one that measured best of a handful tried. The first five records
# keep theirs, as a sharper paddle there costs stages 3-4 their first-attempt wins.
TAP_FACTOR_OF_RECORD = {6: 0.93, 7: 1.25, 13: 1.15, 14: 0.85, 15: 0.85, 20: 1.2, 23: 1.17, 28: 0.85,
                        29: 1.25, 30: 1.08}


def tap_interval(stage):
    # The enemy paddle re-aims every 0.45 s on stage 1, every 0.3 s by stage 30.
    base = 0.45 - (0.15 * (stage - 1) / 29.0)
    factor = TAP_FACTOR_OF_LAYOUT.get(LAYOUT_OF_STAGE[stage - 1], 1.0) * TAP_FACTOR_OF_RECORD.get(stage, 1.0)
    return round(base * factor, 3)


def item_preset(stage):
    if stage <= 10:
        return "early"
    if stage <= 20:
        return "standard"
    return "late"


def spend_between(stage):
    """Coins the expected player spends on level-ups between this stage and the next: the table's
    attack and barrier, and rapid fire that keeps up with the enemy's once it climbs past it."""
    a0, b0, _ = recommended(stage)
    a1, b1, _ = recommended(stage + 1)
    r0, r1 = (max(recommended(s)[2], enemy_rapid_fire(s)) for s in (stage, stage + 1))
    total = sum(attack_cost(level) for level in range(a0, a1))
    total += sum(barrier_cost(level) for level in range(b0, b1))
    total += sum(rapid_cost(level) for level in range(r0, r1))
    return total


def stage_base_level(stage):
    # A clear pays 2 x score; a player breaks about 70 % of the blocks himself, so a stage
    # worth base x 100 points brings about 140 x base coins. Pay for the next level-ups (spread
    # over five stages so the reward does not jump with each costly rapid-fire level), less 5 %:
    # a lost match still pays its score, so a player who loses buys his way past a stage in a
    # match or two, and with more the early stages played as a run of first-attempt clears;
    # never less than the stage before.
    window = [s for s in range(stage - 2, stage + 3) if 1 <= s <= 30]
    spend = sum(spend_between(s) for s in window) / len(window)
    level = max(1, int(math.ceil(spend * 0.95 / 140.0)))
    return level if stage == 1 else max(level, stage_base_level(stage - 1))


# Records whose blocks are tougher (above 1) or softer than the hit-count rule in the later
# rounds, measured like the paddle factors on stages 30 + r and 60 + r. The direction depends on
# the layout: blocks die in whole hits, and which ones stand decides which lanes stay open, so
# tougher blocks make some stages harder and others easier. Stages 35 and 51 follow stages that
# take two attempts or more, and against blocks as soft as the rule makes them the player won them
# at the first attempt; on record 19 softer blocks took stage 79 (the checkerboard in the third
# round) from 2.95 to 2.3 attempts. The first round never reads these factors.
LATER_ROUND_TOUGHNESS = {3: 0.75, 4: 0.75, 5: 1.4, 7: 0.75, 8: 0.75, 9: 1.33, 10: 1.33, 18: 1.33, 19: 0.75,
                         20: 0.87, 21: 1.495, 22: 1.33, 23: 1.33, 27: 0.87, 29: 1.33}


def stage_hp_rate(row):
    """Factor on block hit points when record `row` is replayed at stage 31 + row (and every
    30 stages after, times 4): the expected attack then over the attack the layout was
    authored for, times the record's later-round toughness."""
    stage = 31 + row
    layout = LAYOUT_OF_STAGE[row]
    tuned = first_stage_of(layout)
    rate = attack_value(natural_attack_level(stage)) / attack_value(recommended(tuned)[0])
    return round(rate * LATER_ROUND_TOUGHNESS.get(row + 1, 1.0), 2)


def natural_attack_level(stage):
    """The attack level a player who buys as he goes has past stage 30 (measured with the balance
    report): about 0.7 of a level a stage from 25, slower than the debug table's carry-on."""
    return 25 + int(0.7 * (stage - 30))


def character_params():
    return {
        "attack": [{"cost": attack_cost(l), "element": attack_value(l)} for l in range(1, ATTACK_ROWS + 1)],
        "rapidFire": [{"cost": rapid_cost(l), "element": rapid_value(l)} for l in range(1, RAPID_ROWS + 1)],
        "barrier": [{"cost": barrier_cost(l), "element": barrier_value(l)} for l in range(1, BARRIER_ROWS + 1)],
        "stageData": [{"stageBaseLevel": stage_base_level(s), "stageBaseHpRate": stage_hp_rate(s - 1)}
                      for s in range(1, 31)],
    }


def stages():
    records = []
    for stage in range(1, 31):
        attack, rapid, barrier = enemy_levels(stage)
        records.append({
            "stage": "stage%02d.tmj" % LAYOUT_OF_STAGE[stage - 1],
            "attackLevel": attack,
            "rapidFireLevel": rapid,
            "barrierLevel": barrier,
            "barTapInterval": tap_interval(stage),
            "itemData": item_preset(stage),
        })
    return {"stages": records}


# --- maps --------------------------------------------------------------------------------
# 536 x 960 px, 100 px per world unit: px x = (world x + 2.68) * 100, px y = (4.8 - world y) * 100.
TILE = 8
MAP_W, MAP_H = 536, 960
BLOCK_W, BLOCK_H = 76, 32
GATE_W, GATE_H = 120, 16


def _number(value):
    value = round(value, 2)
    return int(value) if value == int(value) else value


class MapBuilder:
    def __init__(self, layout):
        self.layout = layout
        self.next_id = 1
        self.layers = {"blocks": [], "gates": [], "walls": []}
        # Hit points of one block: a few hits of the attack the layout is first played with.
        self.hit = attack_value(recommended(first_stage_of(layout))[0])

    def _object(self, layer, name, kind, cx, cy, w, h, properties):
        x = (cx + 2.68) * 100 - w / 2
        y = (4.8 - cy) * 100 - h / 2
        obj = {"height": h, "id": self.next_id, "name": name, "rotation": 0, "type": kind, "visible": True,
               "width": w, "x": _number(x), "y": _number(y)}
        if properties:
            obj["properties"] = properties
            # Tiled writes keys in alphabetical order.
            obj = dict(sorted(obj.items()))
        self.next_id += 1
        self.layers[layer].append(obj)

    def block(self, cx, cy, hits, w=BLOCK_W, h=BLOCK_H):
        hp = max(1, int(round(self.hit * hits)))
        self._object("blocks", "", "block", cx, cy, w, h, [{"name": "baseHp", "type": "float", "value": hp}])

    def row(self, cy, count, hits, spacing=0.84, w=BLOCK_W):
        start = -spacing * (count - 1) / 2
        for i in range(count):
            self.block(round(start + i * spacing, 3), cy, hits, w=w)

    def gate(self, cx, cy, gate_type, count=0, move=None, w=GATE_W, wall=None):
        props = [{"name": "gateType", "type": "string", "value": gate_type}]
        if gate_type == "Increase":
            props.append({"name": "increaseCount", "type": "int", "value": count})
        if move:
            move_time, width_rate, right = move
            props += [{"name": "isMoveGate", "type": "bool", "value": True},
                      {"name": "isRightMove", "type": "bool", "value": right},
                      {"name": "moveTime", "type": "float", "value": move_time},
                      {"name": "moveWidthRate", "type": "float", "value": width_rate}]
        if wall:
            props += [{"name": "wallHeight", "type": "float", "value": wall[1]},
                      {"name": "wallWidth", "type": "float", "value": wall[0]}]
        props.sort(key=lambda p: p["name"])
        self._object("gates", "", "gate", cx, cy, w, GATE_H, props)

    def wall(self, cx, cy, w, h):
        self._object("walls", "", "wall", cx, cy, w, h, None)

    def to_json(self):
        layers = []
        for index, name in enumerate(["walls", "blocks", "gates"], start=1):
            layers.append({"draworder": "topdown", "id": index, "name": name, "objects": self.layers[name],
                           "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0})
        return {"compressionlevel": -1, "height": MAP_H // TILE, "infinite": False, "layers": layers,
                "nextlayerid": 4, "nextobjectid": self.next_id, "orientation": "orthogonal",
                "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE, "tilesets": [],
                "tilewidth": TILE, "type": "map", "version": "1.8", "width": MAP_W // TILE}


def build_layouts():
    maps = {}

    # 1: two plain rows across the middle, and a narrow x2 gate at the edge of each half. With no
    # gate at all it played as a pure rally, won at the first attempt in the later rounds (stages
    # 31-32, 61-62) against an enemy six levels ahead; the wide gates of layout 3 made 31 a wall,
    # as the enemy's faster fire goes through them far more often. The edge gates are met only by
    # wide shots, and stages 1-2 stay first-attempt wins.
    m = MapBuilder(1)
    m.row(0.25, 6, 3)
    m.row(-0.25, 6, 3)
    m.gate(-2.0, -1.8, "Increase", 2, w=80)
    m.gate(2.0, 1.8, "Increase", 2, w=80)
    maps[1] = m

    # 2: three staggered rows, the middle one tougher.
    m = MapBuilder(2)
    m.row(0.5, 5, 3)
    m.row(0.0, 6, 5)
    m.row(-0.5, 5, 3)
    m.gate(1.4, -1.5, "Increase", 2)
    m.gate(-1.4, 1.5, "Increase", 2)
    maps[2] = m

    # 3: first multiplying gates, one in front of each side.
    m = MapBuilder(3)
    m.row(0.25, 6, 4)
    m.row(-0.25, 6, 4)
    m.gate(-1.4, -1.5, "Increase", 2)
    m.gate(1.4, 1.5, "Increase", 2)
    maps[3] = m

    # 4: a diamond of blocks with deleting gates guarding the outer lanes.
    m = MapBuilder(4)
    for cy, count in ((0.9, 2), (0.45, 3), (0.0, 4), (-0.45, 3), (-0.9, 2)):
        m.row(cy, count, 4)
    m.gate(-2.15, 0.0, "Delete", w=80)
    m.gate(2.15, 0.0, "Delete", w=80)
    m.gate(-1.2, -1.7, "Increase", 2)
    m.gate(1.2, 1.7, "Increase", 2)
    maps[4] = m

    # 5: pillars (inner walls) split the field into lanes.
    m = MapBuilder(5)
    for x in (-1.3, 0.0, 1.3):
        m.wall(x, 0.0, 16, 120)
    for x in (-1.95, -0.65, 0.65, 1.95):
        m.block(x, 0.9, 5)
        m.block(x, -0.9, 5)
    m.row(0.0, 2, 6, spacing=1.3)
    m.gate(0.0, -1.8, "Increase", 2)
    m.gate(0.0, 1.8, "Increase", 2)
    maps[5] = m

    # 6: reflecting gates shield the centre blocks.
    m = MapBuilder(6)
    m.row(0.3, 5, 5)
    m.row(-0.3, 5, 5)
    m.gate(-1.2, 1.2, "ReflectBlock")
    m.gate(1.2, -1.2, "ReflectBlock")
    m.gate(1.6, 1.9, "Increase", 3)
    m.gate(-1.6, -1.9, "Increase", 3)
    maps[6] = m

    # 7: a sliding x3 gate on each half.
    m = MapBuilder(7)
    m.row(0.45, 6, 5)
    m.row(0.0, 5, 7)
    m.row(-0.45, 6, 5)
    m.gate(0.0, -1.6, "Increase", 3, move=(2.5, 1.0, True))
    m.gate(0.0, 1.6, "Increase", 3, move=(2.5, 1.0, False))
    maps[7] = m

    # 8: a walled fortress with a soft core.
    m = MapBuilder(8)
    m.wall(-1.0, 0.0, 16, 100)
    m.wall(1.0, 0.0, 16, 100)
    m.row(0.6, 2, 8, spacing=0.84)
    m.row(0.0, 2, 10, spacing=0.84)
    m.row(-0.6, 2, 8, spacing=0.84)
    for x in (-2.0, 2.0):
        m.block(x, 0.5, 4)
        m.block(x, -0.5, 4)
    m.gate(-1.9, 1.6, "Increase", 3)
    m.gate(1.9, -1.6, "Increase", 3)
    m.gate(1.9, 1.6, "Increase", 2)
    m.gate(-1.9, -1.6, "Increase", 2)
    maps[8] = m

    # 9: a deleting gate and a multiplying gate sliding against each other.
    m = MapBuilder(9)
    m.row(0.3, 6, 6)
    m.row(-0.3, 6, 6)
    m.gate(-1.0, -1.5, "Increase", 4, move=(3.0, 0.8, True))
    m.gate(1.0, 1.5, "Increase", 4, move=(3.0, 0.8, False))
    m.gate(0.0, -2.2, "Delete", move=(2.0, 0.6, False), w=100)
    m.gate(0.0, 2.2, "Delete", move=(2.0, 0.6, True), w=100)
    maps[9] = m

    # 10: a checkerboard behind x3 gates.
    m = MapBuilder(10)
    for r, cy in enumerate((0.75, 0.25, -0.25, -0.75)):
        xs = (-2.1, -0.7, 0.7, 2.1) if r % 2 == 0 else (-1.4, 0.0, 1.4)
        for x in xs:
            m.block(x, cy, 6)
    m.gate(-1.6, -1.8, "Increase", 3)
    m.gate(1.6, 1.8, "Increase", 3)
    m.gate(1.6, -1.8, "ReflectBlock")
    m.gate(-1.6, 1.8, "ReflectBlock")
    maps[10] = m

    # 11: a maze of walls with reflecting gates in the gaps.
    m = MapBuilder(11)
    m.wall(-1.8, 1.0, 100, 16)
    m.wall(1.8, -1.0, 100, 16)
    m.wall(0.0, 0.0, 16, 100)
    for cy in (0.45, -0.45):
        for x in (-2.24, -1.42, -0.6, 0.6, 1.42, 2.24):
            m.block(x, cy, 4)
    m.gate(0.9, 1.0, "ReflectBlock", w=100, wall=(100, 16))
    m.gate(-0.9, -1.0, "ReflectBlock", w=100, wall=(100, 16))
    m.gate(1.6, 2.0, "Increase", 3)
    m.gate(-1.6, -2.0, "Increase", 3)
    maps[11] = m

    # 12: the gauntlet: every kind of gate, some sliding, and a dense block field.
    m = MapBuilder(12)
    m.row(0.6, 6, 7)
    m.row(0.2, 6, 9)
    m.row(-0.2, 6, 9)
    m.row(-0.6, 6, 7)
    m.gate(0.0, -1.4, "ReflectBlock", move=(3.0, 1.0, True), w=100)
    m.gate(0.0, 1.4, "ReflectBlock", move=(3.0, 1.0, False), w=100)
    m.gate(-1.7, -2.0, "Increase", 3)
    m.gate(1.7, 2.0, "Increase", 3)
    m.gate(1.7, -2.0, "Delete", w=90)
    m.gate(-1.7, 2.0, "Delete", w=90)
    maps[12] = m
    return maps


def _tiled_numbers(value):
    """Whole floats as integers, the way Tiled writes them back."""
    if isinstance(value, float) and value == int(value):
        return int(value)
    if isinstance(value, list):
        return [_tiled_numbers(v) for v in value]
    if isinstance(value, dict):
        return {k: _tiled_numbers(v) for k, v in value.items()}
    return value


def check_overlaps(index, builder):
    """Blocks, walls and gates must not overlap one another (the match would stack colliders)."""
    rects = []
    for layer in ("blocks", "walls", "gates"):
        for obj in builder.layers[layer]:
            x0, x1 = obj["x"], obj["x"] + obj["width"]
            props = {p["name"]: p["value"] for p in obj.get("properties", [])}
            if props.get("isMoveGate"):
                # A sliding gate sweeps its whole span.
                half_span = MAP_W * props.get("moveWidthRate", 1.0) / 2
                x0, x1 = MAP_W / 2 - half_span, MAP_W / 2 + half_span
            rects.append((obj["id"], x0, obj["y"], x1, obj["y"] + obj["height"]))
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            if a[1] < b[3] and b[1] < a[3] and a[2] < b[4] and b[2] < a[4]:
                raise SystemExit("stage%02d: objects %d and %d overlap" % (index, a[0], b[0]))
        if a[1] < 0 or a[3] > MAP_W or a[2] < 220 or a[4] > 740:
            raise SystemExit("stage%02d: object %d leaves the stage band" % (index, a[0]))


def write_json(path, value, compact=False):
    if path.endswith(".tmj"):
        value = _tiled_numbers(value)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=None if compact else 4, ensure_ascii=False)
        out.write("\n")


def resave_with_tiled(path):
    """Lets Tiled itself write the map, so the shipped files are exactly what a designer's save
    produces. Skipped when Tiled is not installed."""
    if shutil.which("tiled") is None:
        return
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, os.path.basename(path))
        subprocess.run(["tiled", "--export-map", "json", path, out], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.copyfile(out, path)


def main():
    data = os.path.join(ROOT, "assets", "data")
    stage_dir = os.path.join(ROOT, "assets", "stages")
    os.makedirs(data, exist_ok=True)
    os.makedirs(stage_dir, exist_ok=True)
    write_json(os.path.join(data, "character_params.json"), character_params())
    write_json(os.path.join(data, "stages.json"), stages())
    for index, builder in build_layouts().items():
        check_overlaps(index, builder)
        path = os.path.join(stage_dir, "stage%02d.tmj" % index)
        write_json(path, builder.to_json())
        resave_with_tiled(path)
    for stage in range(1, 31):
        print("stage %2d: layout %2d enemy %s tap %.3f base level %d" % (
            stage, LAYOUT_OF_STAGE[stage - 1], enemy_levels(stage), tap_interval(stage), stage_base_level(stage)))


if __name__ == "__main__":
    main()
