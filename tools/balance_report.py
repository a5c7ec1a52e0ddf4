#!/usr/bin/env python3
"""Balance report: how the tuning plays out for the built-in player, as tables and plots.

Two runs of headless autoplay processes (tools/batchplay.py, every core by default):
  - the natural progression: each seed plays --matches matches from a fresh save, buying
    level-ups between matches, the loop a player lives through;
  - the recommended levels: every stage of --stages is played from saved progress at the levels
    the debug panel's table recommends there (carried on past stage 45 as tools/make_content.py
    does), one match per seed, by the built-in player and by handicapped copies of it.
It writes into --out: stages.csv (natural progression, per stage), recommended.csv (per stage and
player), summary.csv (the run's figures and the curve's checks), progression.csv (stage per seed
and match), PNG plots and report.md, which shows them and lists every stage above the wall
threshold. Exits 1 when a match never ended (the report is still written).
"""
import argparse
import collections
import csv
import json
import math
import os
import statistics
import struct
import sys
import time

import batchplay
from make_content import recommended

WALL = 4.0  # mean attempts per clear above this is a wall
CURVE_LOW, CURVE_HIGH = 1.2, 3.0  # the band stages 11 onwards should sit in
LENGTH_LOW, LENGTH_HIGH = 20.0, 90.0  # seconds, the band of the median match
FPS = 60.0


# --- the game's tuning formulas, for the levels and prices the lines do not carry ---------------
def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


class Tuning:
    """The level tables and stage records of an asset folder, with the formulas that extend them."""

    def __init__(self, assets):
        with open(os.path.join(assets, "data", "character_params.json"), encoding="utf-8") as f:
            table = json.load(f)
        with open(os.path.join(assets, "data", "stages.json"), encoding="utf-8") as f:
            self.stages = json.load(f)["stages"]
        self.attack, self.barrier, self.rapid = table["attack"], table["barrier"], table["rapidFire"]

    @staticmethod
    def _cost(rows, level):
        n = len(rows)
        return float(rows[level - 1]["cost"]) if level - 1 < n else f32((level - n) * 200 + rows[n - 1]["cost"])

    def next_costs(self, attack, barrier, rapid):
        """The price of the next attack, barrier and rapid-fire level (None at rapid fire's top)."""
        rapid_cost = None if rapid >= len(self.rapid) else float(self.rapid[rapid - 1]["cost"])
        return self._cost(self.attack, attack), self._cost(self.barrier, barrier), rapid_cost

    def enemy_levels(self, stage):
        """(attack, barrier, rapid fire) of the enemy at a stage; past 30 the formulas replace them."""
        record = self.stages[(stage - 1) % len(self.stages)]
        if stage <= 30:
            return record["attackLevel"], record["barrierLevel"], record["rapidFireLevel"]
        g = f32(f32(1.015) ** (stage - 30))
        level = int(f32(30.0 * g))
        return level, level, min(int(f32(15.0 * g)), 24)


# --- statistics ------------------------------------------------------------------------------
def quantile(values, q):
    """Linear interpolation between closest ranks; None for no values."""
    if not values:
        return None
    ordered = sorted(values)
    position = (len(ordered) - 1) * q
    low = math.floor(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def ratio(attempts, clears):
    return attempts / clears if clears else None


# --- the natural progression -----------------------------------------------------------------
def arrivals(outcome):
    """{stage: (attempts, cleared, Progress on arriving)} of one natural run: the levels and coins
    after the last match before the stage (a fresh save for the first)."""
    found = collections.OrderedDict()
    progress = batchplay.Progress(stage=1, attack=1, barrier=1, rapid_fire=1, coin=0.0)
    for line in outcome.lines:
        stage = line["stage"]
        if stage not in found:
            found[stage] = [0, False, batchplay.Progress(stage, progress.attack, progress.barrier,
                                                         progress.rapid_fire, progress.coin)]
        found[stage][0] += 1
        found[stage][1] = found[stage][1] or line["result"] == "clear"
        progress = batchplay.Progress(None, line["attackLevel"], line["barrierLevel"], line["rapidFireLevel"],
                                      line["balance"])
    return {stage: tuple(entry) for stage, entry in found.items()}


def natural_stages(outcomes, tuning):
    """Per stage: attempts and clears over the seeds, and what a player met there."""
    per_stage = collections.defaultdict(lambda: {"attempts": [], "cleared": [], "seconds": [], "coins": [],
                                                 "levels": [], "next_cost": [], "balance": []})
    for outcome in outcomes:
        for stage, (attempts, cleared, arrival) in arrivals(outcome).items():
            entry = per_stage[stage]
            levels = (arrival.attack, arrival.barrier, arrival.rapid_fire)
            entry["levels"].append(levels)
            entry["balance"].append(arrival.coin)
            entry["next_cost"].append(min(c for c in tuning.next_costs(*levels) if c is not None))
            entry["attempts"].append(attempts)
            entry["cleared"].append(cleared)
        for line in outcome.lines:
            per_stage[line["stage"]]["seconds"].append(line["frames"] / FPS)
            per_stage[line["stage"]]["coins"].append(line["coins"])

    rows = []
    for stage in sorted(per_stage):
        e = per_stage[stage]
        cleared_attempts = [a for a, c in zip(e["attempts"], e["cleared"]) if c]
        attack, barrier, rapid = (statistics.median(l[i] for l in e["levels"]) for i in range(3))
        enemy = tuning.enemy_levels(stage)
        rows.append({
            "stage": stage,
            "seeds_reached": len(e["attempts"]),
            "clears": sum(e["cleared"]),
            "attempts": sum(e["attempts"]),
            "attempts_per_clear_mean": ratio(sum(e["attempts"]), sum(e["cleared"])),
            "attempts_per_clear_q1": quantile(cleared_attempts, 0.25),
            "attempts_per_clear_median": quantile(cleared_attempts, 0.5),
            "attempts_per_clear_q3": quantile(cleared_attempts, 0.75),
            "match_seconds_median": quantile(e["seconds"], 0.5),
            "match_seconds_p90": quantile(e["seconds"], 0.9),
            "coins_per_match_mean": statistics.fmean(e["coins"]),
            "balance_when_reached_median": quantile(e["balance"], 0.5),
            "next_level_up_cost_median": quantile(e["next_cost"], 0.5),
            "player_attack_level": attack,
            "player_barrier_level": barrier,
            "player_rapid_fire_level": rapid,
            "enemy_attack_level": enemy[0],
            "enemy_barrier_level": enemy[1],
            "enemy_rapid_fire_level": enemy[2],
        })
    return rows


def progression(outcomes):
    """seed -> the stage of each match in play order."""
    return {o.run.seed: [line["stage"] for line in o.lines] for o in outcomes}


def curve_checks(rows, last_stage):
    """The difficulty curve's conditions, each (name, passed, detail)."""
    by_stage = {r["stage"]: r for r in rows}

    def apc(stage):
        row = by_stage.get(stage)
        return row["attempts_per_clear_mean"] if row else None

    checks = []
    first = [s for s in range(1, 6) if apc(s) != 1.0]
    checks.append(("stages 1-5 won at the first attempt", not first, "not: %s" % first if first else "all 1.0"))
    missing = [s for s in range(11, last_stage + 1) if apc(s) is None]
    outside = [s for s in range(11, last_stage + 1) if apc(s) is not None and not CURVE_LOW <= apc(s) <= CURVE_HIGH]
    checks.append(("stages 11-%d cleared, between %.1f and %.0f attempts per clear"
                   % (last_stage, CURVE_LOW, CURVE_HIGH), not missing and not outside,
                   "outside: %s; never cleared: %s" % (outside or "none", missing or "none")))
    walls = [s for s in sorted(by_stage) if s <= last_stage and apc(s) is not None and apc(s) > WALL]
    checks.append(("no stage up to %d above %.0f" % (last_stage, WALL), not walls, "walls: %s" % (walls or "none")))
    runs = [s for s in range(13, last_stage + 1) if all(apc(t) == 1.0 for t in (s - 2, s - 1, s))]
    checks.append(("no three stages in a row at 1.0 past stage 10", not runs,
                   "runs ending at: %s" % (runs or "none")))
    return checks, [r["match_seconds_median"] for r in rows if r["match_seconds_median"] is not None]


# --- the recommended levels ------------------------------------------------------------------
def recommended_runs(stages, seeds, handicaps):
    runs = []
    for stage in stages:
        attack, barrier, rapid = recommended(stage)
        progress = batchplay.Progress(stage=stage, attack=attack, barrier=barrier, rapid_fire=rapid, coin=0)
        for handicap in handicaps:
            for seed in range(seeds):
                runs.append(batchplay.Run(seed=seed, matches=1, progress=progress, handicap=handicap,
                                          tag=("recommended", stage, handicap)))
    return runs


def recommended_rows(outcomes):
    groups = collections.defaultdict(list)
    for outcome in outcomes:
        groups[outcome.run.tag[1:]].extend(outcome.lines[:1])
    rows = []
    for (stage, handicap), lines in sorted(groups.items()):
        clears = sum(1 for line in lines if line["result"] == "clear")
        attack, barrier, rapid = recommended(stage)
        rows.append({"stage": stage, "player": player_name(handicap), "handicap": handicap,
                     "attack_level": attack, "barrier_level": barrier, "rapid_fire_level": rapid,
                     "matches": len(lines), "clears": clears, "win_rate": clears / len(lines) if lines else None,
                     "attempts_per_clear": ratio(len(lines), clears),
                     "match_seconds_median": quantile([line["frames"] / FPS for line in lines], 0.5)})
    return rows


def player_name(handicap):
    return "built-in" if handicap == 0 else "handicap %d" % handicap


# --- output ----------------------------------------------------------------------------------
def write_csv(path, rows, fields=None):
    fields = fields or (list(rows[0].keys()) if rows else [])
    with open(path, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, fieldnames=fields, lineterminator="\n")
        writer.writeheader()
        for row in rows:
            writer.writerow({k: ("%.3f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else
                             ("" if v is None else v) for k, v in row.items()})


def plot_all(out_dir, rows, rec_rows, stages_by_seed, handicaps):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    stages = [r["stage"] for r in rows]
    files = []

    def save(fig, name):
        fig.tight_layout()
        fig.savefig(os.path.join(out_dir, name), dpi=90)
        plt.close(fig)
        files.append(name)

    def series(key, source=rows):
        return [r[key] if r[key] is not None else float("nan") for r in source]

    # Attempts per clear by stage.
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(11, 7.5), sharex=True)
    top.fill_between(stages, series("attempts_per_clear_q1"), series("attempts_per_clear_q3"), alpha=0.3,
                     label="quartiles across seeds")
    top.plot(stages, series("attempts_per_clear_median"), label="median across seeds")
    top.plot(stages, series("attempts_per_clear_mean"), "k.", markersize=4, label="mean (attempts / clears)")
    top.axhspan(CURVE_LOW, CURVE_HIGH, color="green", alpha=0.08, label="target from stage 11")
    top.axhline(WALL, color="red", linestyle="--", linewidth=1, label="wall threshold")
    top.set_ylabel("attempts per clear")
    top.set_title("Natural progression from a fresh save (built-in player buying level-ups)")
    top.legend(loc="upper left", fontsize=8)
    top.set_ylim(0.8, max([WALL + 1] + [v for v in series("attempts_per_clear_mean") if v == v]) + 0.5)
    for handicap in handicaps:
        own = [r for r in rec_rows if r["handicap"] == handicap]
        bottom.plot([r["stage"] for r in own], [r["win_rate"] for r in own], label=player_name(handicap))
    bottom.set_ylabel("win rate of one match")
    bottom.set_ylim(-0.05, 1.05)
    bottom.set_xlabel("stage")
    bottom.set_title("At the recommended levels of each stage")
    bottom.legend(loc="lower left", fontsize=8)
    save(fig, "attempts_per_clear.png")

    # Match length by stage.
    fig, ax = plt.subplots(figsize=(11, 4))
    ax.plot(stages, series("match_seconds_median"), label="median")
    ax.plot(stages, series("match_seconds_p90"), label="90th percentile")
    ax.axhspan(LENGTH_LOW, LENGTH_HIGH, color="green", alpha=0.08, label="target median")
    ax.set_xlabel("stage")
    ax.set_ylabel("seconds of play")
    ax.set_title("Match length, natural progression")
    ax.legend(loc="upper left", fontsize=8)
    save(fig, "match_length.png")

    # The coin economy.
    fig, ax = plt.subplots(figsize=(11, 4))
    ax.plot(stages, series("coins_per_match_mean"), label="coins earned per match (mean)")
    ax.plot(stages, series("next_level_up_cost_median"), label="cheapest next level-up when the stage is reached")
    ax.set_yscale("log")
    ax.set_xlabel("stage")
    ax.set_ylabel("coins")
    ax.set_title("Coin economy, natural progression")
    ax.legend(loc="upper left", fontsize=8)
    save(fig, "coin_economy.png")

    # Stages reached vs matches played.
    fig, ax = plt.subplots(figsize=(11, 4))
    longest = max((len(s) for s in stages_by_seed.values()), default=0)
    for played in stages_by_seed.values():
        ax.plot(range(1, len(played) + 1), played, color="grey", alpha=0.25, linewidth=0.8)
    medians = [statistics.median(s[i] for s in stages_by_seed.values() if len(s) > i) for i in range(longest)]
    ax.plot(range(1, longest + 1), medians, color="C0", linewidth=2, label="median across seeds")
    ax.set_xlabel("matches played")
    ax.set_ylabel("stage")
    ax.set_title("Stages reached, natural progression (grey: each seed)")
    ax.legend(loc="upper left", fontsize=8)
    save(fig, "progression.png")
    return files


def fmt(value, digits=2):
    return "-" if value is None else ("%.*f" % (digits, value))


def write_report(path, args, rows, rec_rows, checks, summary, plots, handicaps):
    lines = ["# Balance report", "",
             "Written by `tools/balance-report.sh --seeds %d --matches %d` (%s)." % (
                 args.seeds, args.matches, "; ".join("%s %s" % (k, v) for k, v in summary
                                                     if k in ("matches played", "unfinished matches",
                                                              "run time (s)", "processes at once"))), ""]
    lines += ["## The curve", "", "| check | passed | detail |", "|---|---|---|"]
    lines += ["| %s | %s | %s |" % (name, "yes" if ok else "**no**", detail) for name, ok, detail in checks]
    lines += ["", "## Plots", ""]
    lines += ["![%s](%s)" % (name[:-4].replace("_", " "), name) for name in plots]
    walls = [r for r in rows if r["attempts_per_clear_mean"] is not None and r["attempts_per_clear_mean"] > WALL]
    lines += ["", "## Stages above the wall threshold (%.0f attempts per clear)" % WALL, ""]
    if walls:
        lines += ["| stage | attempts per clear (mean) | seeds | clears |", "|---|---|---|---|"]
        lines += ["| %d%s | %s | %d | %d |" % (r["stage"], " (past the curve)" if r["stage"] > args.stages else "",
                                             fmt(r["attempts_per_clear_mean"]), r["seeds_reached"], r["clears"])
                  for r in walls]
    else:
        lines.append("None.")
    worst = sorted((r for r in rows if r["attempts_per_clear_mean"] is not None and r["stage"] <= args.stages),
                   key=lambda r: -r["attempts_per_clear_mean"])[:10]
    lines += ["", "## The ten hardest stages of the natural progression up to stage %d" % args.stages, "",
              "| stage | attempts per clear (mean) | median | seeds reached | match s (median) | player levels "
              "(atk/bar/rf) | enemy levels |", "|---|---|---|---|---|---|---|"]
    lines += ["| %d | %s | %s | %d | %s | %s/%s/%s | %d/%d/%d |" % (
        r["stage"], fmt(r["attempts_per_clear_mean"]), fmt(r["attempts_per_clear_median"], 1), r["seeds_reached"],
        fmt(r["match_seconds_median"], 1), fmt(r["player_attack_level"], 0), fmt(r["player_barrier_level"], 0),
        fmt(r["player_rapid_fire_level"], 0), r["enemy_attack_level"], r["enemy_barrier_level"],
        r["enemy_rapid_fire_level"]) for r in worst]
    lines += ["", "## At the recommended levels", "",
              "Win rate of one match per stage, %d seeds each (attempts per clear = 1 / win rate)." % args.seeds, "",
              "| stages | " + " | ".join(player_name(h) for h in handicaps) + " |",
              "|---|" + "---|" * len(handicaps)]
    last = max((r["stage"] for r in rec_rows), default=0)
    for start in range(1, last + 1, 10):
        cells = []
        for handicap in handicaps:
            own = [r for r in rec_rows if r["handicap"] == handicap and start <= r["stage"] < start + 10]
            cells.append(fmt(statistics.fmean(r["win_rate"] for r in own) if own else None))
        lines.append("| %d-%d | %s |" % (start, min(start + 9, last), " | ".join(cells)))
    lines += ["", "## Figures", "", "| figure | value |", "|---|---|"]
    lines += ["| %s | %s |" % (k, v) for k, v in summary]
    lines += ["", "Files: `stages.csv` (natural progression per stage), `recommended.csv` (per stage and player), "
              "`progression.csv` (stage of each match per seed), `summary.csv`.", ""]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    batchplay.add_common_arguments(parser)
    parser.add_argument("--seeds", type=int, default=16, help="seeds of each run (default 16)")
    parser.add_argument("--matches", type=int, default=250, help="matches of each natural seed (default 250)")
    parser.add_argument("--stages", type=int, default=90, help="stages of the curve and the recommended run (90)")
    parser.add_argument("--handicaps", default="0,2", help="players of the recommended run (default 0,2)")
    parser.add_argument("--out", default=os.path.join(batchplay.ROOT, "docs", "balance"), help="output folder")
    args = parser.parse_args()
    batchplay.check_binary(parser, args)
    handicaps = [int(h) for h in args.handicaps.split(",")]
    os.makedirs(args.out, exist_ok=True)
    tuning = Tuning(args.assets)
    started = time.monotonic()

    natural = [batchplay.Run(seed=seed, matches=args.matches, tag=("natural",)) for seed in range(1, args.seeds + 1)]
    rec = recommended_runs(range(1, args.stages + 1), args.seeds, handicaps)
    # The long natural runs first, so the short ones fill the cores around them.
    outcomes = list(batchplay.play(natural + rec, args.binary, args.assets, args.jobs,
                                   batchplay.stderr_progress("balance report")))
    natural_outcomes = sorted((o for o in outcomes if o.run.tag[0] == "natural"), key=lambda o: o.run.seed)
    rec_outcomes = [o for o in outcomes if o.run.tag[0] == "recommended"]
    seconds = time.monotonic() - started

    failed = [o for o in outcomes if not o.ok and not o.unfinished]
    for o in failed:
        sys.stderr.write("balance report: run failed (exit %d): %s\n%s\n" % (o.status, o.run.describe(), o.errors))
    unfinished = [o for o in outcomes if o.unfinished]

    rows = natural_stages(natural_outcomes, tuning)
    rec_rows = recommended_rows(rec_outcomes)
    stages_by_seed = progression(natural_outcomes)
    checks, medians = curve_checks(rows, args.stages)
    all_seconds = [line["frames"] / FPS for o in natural_outcomes for line in o.lines]
    reached = [max(s) for s in stages_by_seed.values() if s]
    median_match = quantile(all_seconds, 0.5)
    checks.append(("median match between %.0f and %.0f s" % (LENGTH_LOW, LENGTH_HIGH),
                   median_match is not None and LENGTH_LOW <= median_match <= LENGTH_HIGH,
                   "%s s over every match; per-stage medians from %s to %s s" % (
                       fmt(median_match, 1), fmt(min(medians, default=None), 1), fmt(max(medians, default=None), 1))))
    checks.append(("no unfinished match", not unfinished,
                   "; ".join("match %d of %s" % (o.unfinished, o.run.describe()) for o in unfinished) or "0"))

    summary = [
        ("seeds", args.seeds), ("matches per natural seed", args.matches),
        ("matches played", sum(len(o.lines) for o in outcomes) + len(unfinished)),
        ("unfinished matches", len(unfinished)), ("failed runs", len(failed)),
        ("highest stage reached (min / median / max over seeds)",
         "%s / %s / %s" % (min(reached, default="-"), fmt(quantile(reached, 0.5), 0), max(reached, default="-"))),
        ("median match (s)", fmt(median_match, 1)),
        ("stages above %.0f attempts per clear (any reached, past the curve too)" % WALL,
         sum(1 for r in rows if r["attempts_per_clear_mean"] is not None and r["attempts_per_clear_mean"] > WALL)),
        ("curve checks passed", "%d of %d" % (sum(ok for _, ok, _ in checks), len(checks))),
        ("processes at once", args.jobs), ("run time (s)", "%.0f" % seconds),
    ]
    write_csv(os.path.join(args.out, "stages.csv"), rows)
    write_csv(os.path.join(args.out, "recommended.csv"), rec_rows)
    write_csv(os.path.join(args.out, "summary.csv"), [{"figure": k, "value": v} for k, v in summary] +
              [{"figure": name, "value": "pass" if ok else "fail"} for name, ok, _ in checks])
    longest = max((len(s) for s in stages_by_seed.values()), default=0)
    write_csv(os.path.join(args.out, "progression.csv"),
              [dict([("match", i + 1)] + [("seed %d" % seed, s[i] if i < len(s) else None)
                                          for seed, s in stages_by_seed.items()]) for i in range(longest)])
    plots = plot_all(args.out, rows, rec_rows, stages_by_seed, handicaps)
    write_report(os.path.join(args.out, "report.md"), args, rows, rec_rows, checks, summary, plots, handicaps)
    print("balance report: %s (%s matches, %d unfinished, %d of %d curve checks, %.0f s)" % (
        args.out, summary[2][1], len(unfinished), sum(ok for _, ok, _ in checks), len(checks), seconds))
    for name, ok, detail in checks:
        print("  %s %s: %s" % ("ok  " if ok else "FAIL", name, detail))
    return 1 if unfinished or failed else 0


if __name__ == "__main__":
    sys.exit(main())
