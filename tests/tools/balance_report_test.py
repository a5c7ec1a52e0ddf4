#!/usr/bin/env python3
"""The balance report's arithmetic: the game's formulas it repeats, and its per-stage figures."""
import os
import sys
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

import balance_report  # noqa: E402
import batchplay  # noqa: E402

ASSETS = os.path.join(TOOLS, "..", "assets")


def line(match, stage, result, frames=600, coins=10.0, levels=(1, 1, 1), balance=0.0):
    return {"match": match, "stage": stage, "result": result, "frames": frames, "coins": coins,
            "attackLevel": levels[0], "barrierLevel": levels[1], "rapidFireLevel": levels[2], "balance": balance}


def outcome(seed, lines):
    return batchplay.Outcome(batchplay.Run(seed=seed, matches=len(lines)), lines, 0, "", 0.0)


class Formulas(unittest.TestCase):
    def setUp(self):
        self.tuning = balance_report.Tuning(ASSETS)

    def test_enemy_levels_past_stage_30_follow_the_worked_values(self):
        for stage, level, rapid in ((31, 30, 15), (32, 30, 15), (40, 34, 17), (60, 46, 23), (61, 47, 23),
                                    (62, 48, 24), (100, 85, 24)):
            with self.subTest(stage=stage):
                self.assertEqual(self.tuning.enemy_levels(stage), (level, level, rapid))

    def test_enemy_levels_up_to_30_are_the_stage_records(self):
        record = self.tuning.stages[11]
        self.assertEqual(self.tuning.enemy_levels(12),
                         (record["attackLevel"], record["barrierLevel"], record["rapidFireLevel"]))

    def test_level_up_prices_past_the_tables_grow_200_a_level_and_rapid_fire_stops(self):
        n = len(self.tuning.attack)
        last = self.tuning.attack[-1]["cost"]
        self.assertEqual(self.tuning.next_costs(n, 1, 1)[0], last)
        self.assertEqual(self.tuning.next_costs(n + 2, 1, 1)[0], last + 400)
        top = len(self.tuning.rapid)
        self.assertIsNone(self.tuning.next_costs(1, 1, top)[2])
        self.assertEqual(self.tuning.next_costs(1, 1, top - 1)[2], self.tuning.rapid[top - 2]["cost"])


class Figures(unittest.TestCase):
    def test_quantiles_interpolate_between_ranks(self):
        self.assertEqual(balance_report.quantile([4, 1, 3, 2], 0.5), 2.5)
        self.assertEqual(balance_report.quantile([1, 2, 3, 4, 5], 0.25), 2)
        self.assertIsNone(balance_report.quantile([], 0.5))

    def test_attempts_per_clear_count_every_seed_and_levels_are_those_a_stage_is_reached_with(self):
        tuning = balance_report.Tuning(ASSETS)
        seeds = [
            # Stage 1 at once; stage 2 after two losses.
            outcome(1, [line(1, 1, "clear", levels=(2, 1, 1)), line(2, 2, "over", levels=(3, 1, 1)),
                        line(3, 2, "over", levels=(3, 2, 1)), line(4, 2, "clear", frames=1200)]),
            # Stage 1 at once; stage 2 never cleared within the run.
            outcome(2, [line(1, 1, "clear", levels=(1, 2, 1)), line(2, 2, "over")]),
        ]
        rows = {r["stage"]: r for r in balance_report.natural_stages(seeds, tuning)}
        self.assertEqual(rows[1]["attempts_per_clear_mean"], 1.0)
        self.assertEqual((rows[2]["attempts"], rows[2]["clears"]), (4, 1))
        self.assertEqual(rows[2]["attempts_per_clear_mean"], 4.0)
        # Quartiles are over the seeds that cleared.
        self.assertEqual(rows[2]["attempts_per_clear_median"], 3)
        self.assertEqual(rows[1]["player_attack_level"], 1)
        self.assertEqual(rows[2]["player_attack_level"], 1.5)  # the median of 2 and 1
        self.assertEqual(rows[2]["match_seconds_median"], 10.0)

    def test_the_curve_checks_find_walls_and_runs_of_easy_stages(self):
        def row(stage, apc):
            return {"stage": stage, "attempts_per_clear_mean": apc, "match_seconds_median": 30.0}
        values = {s: 1.0 for s in range(1, 11)}
        values.update({s: 2.0 for s in range(11, 21)})
        values.update({14: 5.0, 17: 1.0, 18: 1.0, 19: 1.0})
        checks = {name: (ok, detail) for name, ok, detail in
                  balance_report.curve_checks([row(s, v) for s, v in values.items()], 20)[0]}
        self.assertTrue(checks["stages 1-5 won at the first attempt"][0])
        self.assertEqual(checks["no stage up to 20 above 4"], (False, "walls: [14]"))
        self.assertEqual(checks["no three stages in a row at 1.0 past stage 10"],
                         (False, "runs ending at: [19]"))
        self.assertIn("[14, 17, 18, 19]", checks["stages 11-20 cleared, between 1.2 and 3 attempts per clear"][1])


if __name__ == "__main__":
    unittest.main()
