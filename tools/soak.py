#!/usr/bin/env python3
"""Soak: plays thousands of headless matches and fails when any of them never ends.

Every stage of the range is played from saved progress at three level sets: below, at and above
the levels a player is expected to have there (the debug panel's recommended table, carried on
past stage 45 the way tools/make_content.py expects), each by several seeds for a few matches in
a row (a clear moves the run on a stage, the built-in player buys what it can afford between
matches). Runs from a fresh save play the natural progression on top. It reports the matches
played, the unfinished ones (with the command that replays each) and the longest match in
frames, and exits 1 when a match did not end or a run failed.

    tools/soak.py                 # about 7,000 matches
    tools/soak.py --short         # a minute's worth, for CI
"""
import argparse
import collections
import json
import os
import sys

import batchplay
from make_content import recommended

LEVEL_SETS = ("below", "at", "above")
MAX_RAPID_FIRE = 24


def levels_for(stage, level_set):
    """(attack, barrier, rapid fire) of one level set at a stage."""
    attack, barrier, rapid = recommended(stage)
    if level_set == "below":
        return max(1, round(attack * 0.6)), max(1, round(barrier * 0.6)), max(1, rapid - 3)
    if level_set == "above":
        return round(attack * 1.4) + 1, round(barrier * 1.4) + 1, min(MAX_RAPID_FIRE, rapid + 4)
    return attack, barrier, rapid


def soak_runs(stages, seeds, matches, fresh_seeds, fresh_matches):
    runs = []
    for stage in stages:
        for set_index, level_set in enumerate(LEVEL_SETS):
            attack, barrier, rapid = levels_for(stage, level_set)
            progress = batchplay.Progress(stage=stage, attack=attack, barrier=barrier, rapid_fire=rapid, coin=0)
            for i in range(seeds):
                # Distinct seeds across the whole soak.
                seed = stage * 1000 + set_index * 100 + i
                runs.append(batchplay.Run(seed=seed, matches=matches, progress=progress, tag=(level_set + " recommended",)))
    for seed in range(fresh_seeds):
        runs.append(batchplay.Run(seed=seed, matches=fresh_matches, tag=("fresh save",)))
    return runs


def stage_of_next_match(outcome):
    """The stage the match after the run's last printed line played (a clear moves on one)."""
    if not outcome.lines:
        return outcome.run.progress.stage or 1
    last = outcome.lines[-1]
    return last["stage"] + (1 if last["result"] == "clear" else 0)


def summarise(outcomes):
    """The soak's figures: a dict that is also printed as its JSON summary."""
    played = collections.Counter()
    unfinished, failed = [], []
    longest = None
    for outcome in outcomes:
        label = outcome.run.tag[0]
        played[label] += len(outcome.lines)
        for line in outcome.lines:
            if longest is None or line["frames"] > longest[0]:
                longest = (line["frames"], line["stage"], outcome.run, line["match"])
        if outcome.unfinished:
            unfinished.append({"run": outcome.run.describe(), "match": outcome.unfinished,
                               "stage": stage_of_next_match(outcome), "levels": label})
        elif not outcome.ok:
            errors = outcome.errors.strip()[-400:]
            if outcome.ignored_progress:
                errors = "the first match did not play the saved stage %d\n%s" % (outcome.run.progress.stage, errors)
            failed.append({"run": outcome.run.describe(), "status": outcome.status, "errors": errors})
    summary = {
        "matches": sum(played.values()) + len(unfinished),
        "ended": dict(played),
        "unfinished": len(unfinished),
        "failed_runs": len(failed),
        "longest_frames": longest[0] if longest else 0,
    }
    if longest:
        summary["longest"] = {"stage": longest[1], "match": longest[3], "run": longest[2].describe()}
    summary["unfinished_matches"] = unfinished
    summary["failed"] = failed
    return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    batchplay.add_common_arguments(parser)
    parser.add_argument("--stages", type=batchplay.number_list, default=batchplay.number_list("1-90"), help="stage range (default 1-90)")
    parser.add_argument("--seeds", type=int, default=4, help="seeds per stage and level set (default 4)")
    parser.add_argument("--matches", type=int, default=5, help="matches in a row per run (default 5)")
    parser.add_argument("--fresh-seeds", type=int, default=16, help="runs from a fresh save (default 16)")
    parser.add_argument("--fresh-matches", type=int, default=100, help="matches of each fresh run (default 100)")
    parser.add_argument("--short", action="store_true",
                        help="a quick pass: one seed per stage and level set, two matches, 4 fresh runs of 40")
    parser.add_argument("--json", help="also write the summary to this file")
    args = parser.parse_args()
    batchplay.check_binary(parser, args)
    if args.short:
        args.seeds, args.matches, args.fresh_seeds, args.fresh_matches = 1, 2, 4, 40

    runs = soak_runs(args.stages, args.seeds, args.matches, args.fresh_seeds, args.fresh_matches)
    outcomes = list(batchplay.play(runs, args.binary, args.assets, args.jobs, batchplay.stderr_progress("soak")))
    summary = summarise(outcomes)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump(summary, out, indent=2)
            out.write("\n")

    print("soak: %d matches (%s), %d unfinished, longest match %d frames (%.0f s of play)" % (
        summary["matches"], ", ".join("%d %s" % (n, label) for label, n in sorted(summary["ended"].items())),
        summary["unfinished"], summary["longest_frames"], summary["longest_frames"] / 60.0))
    if "longest" in summary:
        print("  longest: match %(match)d of %(run)s (stage %(stage)d)" % summary["longest"])
    for item in summary["unfinished_matches"]:
        print("  unfinished: match %(match)d of %(run)s (%(levels)s, stage %(stage)d)" % item)
    for item in summary["failed"]:
        print("  failed (exit %(status)d): %(run)s\n    %(errors)s" % item)
    return 1 if summary["unfinished"] or summary["failed_runs"] else 0


if __name__ == "__main__":
    sys.exit(main())
