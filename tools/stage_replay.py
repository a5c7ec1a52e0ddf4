#!/usr/bin/env python3
"""Stage replay: how one stage plays for the players who reach it, and how likely the balance
report's sample is to put it outside the band.

The natural progression (tools/batchplay.py, every core by default) is played once for --seeds;
each seed's levels and coins on arriving at each stage are kept. Each of --stages is then played
again from every seed's arrival, up to --cap matches, and the attempts until its first clear are
counted. Because the replays start from the same arrivals, a candidate tuning can be judged on
one stage without the stages before it changing who arrives: pass the candidate as --assets and
the tuning players live through as --arrival-assets.

A lost match pays so little against a level's worth that a stage is won with about the same
chance at every attempt, so its attempts per clear over the report's seeds is the mean of that
many draws of a geometric count; "outside" is the chance that mean falls outside the band.

    tools/stage_replay.py --seeds 17-208 --stages 31-90 [--assets A] [--arrival-assets B]
"""
import argparse
import collections
import math
import sys

import balance_report
import batchplay

REPLAY_SEED_OFFSET = 1000  # replays draw other matches than the natural run they start from


def chance_outside(mean, seeds, low=balance_report.CURVE_LOW, high=balance_report.CURVE_HIGH):
    """The chance that `seeds` geometric attempt counts averaging `mean` (a win chance of 1 / mean
    each match) have a mean outside [low, high]. Their attempts beyond the first add up to a
    negative binomial count."""
    win = 1.0 / mean
    if win >= 1.0:
        return 0.0 if low <= 1.0 <= high else 1.0

    def exactly(extra):
        return math.comb(extra + seeds - 1, extra) * win ** seeds * (1.0 - win) ** extra

    below = sum(exactly(k) for k in range(math.ceil((low - 1.0) * seeds)))
    within_high = sum(exactly(k) for k in range(math.floor((high - 1.0) * seeds) + 1))
    return below + (1.0 - within_high)


def attempts_to_clear(outcome, cap):
    """Matches a replay took to clear the stage it started on; cap + 1 when it never did."""
    stage = outcome.run.progress.stage
    for played, line in enumerate(outcome.lines, start=1):
        if line["stage"] != stage:
            break
        if line["result"] == "clear":
            return played
    return cap + 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    batchplay.add_common_arguments(parser)
    parser.add_argument("--arrival-assets", help="assets the natural run is played with (default: --assets)")
    parser.add_argument("--seeds", type=batchplay.number_list, default=batchplay.number_list("17-208"),
                        help="seeds of the natural run, first-last (default 17-208: not the report's)")
    parser.add_argument("--matches", type=int, default=250, help="matches of each natural seed (default 250)")
    parser.add_argument("--stages", type=batchplay.number_list, default=batchplay.number_list("11-90"), help="stages to replay (11-90)")
    parser.add_argument("--cap", type=int, default=5, help="matches a replay may take (default 5)")
    parser.add_argument("--sample", type=int, default=16, help="seeds of the report's sample (default 16)")
    args = parser.parse_args()
    batchplay.check_binary(parser, args)

    natural = [batchplay.Run(seed=seed, matches=args.matches) for seed in args.seeds]
    arrived = {}
    for outcome in batchplay.play(natural, args.binary, args.arrival_assets or args.assets, args.jobs,
                                  batchplay.stderr_progress("natural run")):
        if not outcome.ok:
            sys.stderr.write("stage replay: run failed (exit %d): %s\n" % (outcome.status, outcome.run.describe()))
            return 1
        arrived[outcome.run.seed] = balance_report.arrivals(outcome)

    replays = [batchplay.Run(seed=seed + REPLAY_SEED_OFFSET, matches=args.cap, progress=per_stage[stage][2])
               for seed, per_stage in sorted(arrived.items()) for stage in args.stages if stage in per_stage]
    attempts = collections.defaultdict(list)
    for outcome in batchplay.play(replays, args.binary, args.assets, args.jobs, batchplay.stderr_progress("replays")):
        if outcome.status != 0 or outcome.ignored_progress:
            sys.stderr.write("stage replay: run failed (exit %d): %s\n" % (outcome.status, outcome.run.describe()))
            return 1
        attempts[outcome.run.progress.stage].append(attempts_to_clear(outcome, args.cap))

    print("stage  natural  replayed  never cleared  outside the band in %d seeds" % args.sample)
    total = 0.0
    for stage in args.stages:
        counts = [per_stage[stage] for per_stage in arrived.values() if stage in per_stage]
        if not attempts[stage]:
            continue
        natural_mean = balance_report.ratio(sum(c[0] for c in counts), sum(c[1] for c in counts))
        mean = sum(attempts[stage]) / len(attempts[stage])
        outside = chance_outside(mean, args.sample)
        total += outside
        print("%5d  %7s  %8.2f  %13d  %.3f" % (stage, balance_report.fmt(natural_mean), mean,
                                               attempts[stage].count(args.cap + 1), outside))
    print("expected stages outside the band: %.2f" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main())
