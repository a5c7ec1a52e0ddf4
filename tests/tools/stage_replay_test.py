#!/usr/bin/env python3
"""The stage replay: its sampling arithmetic, the arrivals it reads off a natural run, the attempts
it counts in a replay, and a short run against the game named by $BARRIERDUEL."""
import os
import subprocess
import sys
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

import balance_report  # noqa: E402
import batchplay  # noqa: E402
import stage_replay  # noqa: E402

GAME = os.environ.get("BARRIERDUEL")


def line(stage, result, levels=(1, 1, 1), balance=0.0):
    return {"stage": stage, "result": result, "attackLevel": levels[0], "barrierLevel": levels[1],
            "rapidFireLevel": levels[2], "balance": balance}


def outcome(lines, progress=batchplay.Progress()):
    return batchplay.Outcome(batchplay.Run(seed=1, matches=len(lines), progress=progress), lines, 0, "", 0.0)


class ChanceOutside(unittest.TestCase):
    def test_sixteen_seeds_against_the_band(self):
        # (mean attempts per clear, chance that 16 seeds average outside 1.2-3)
        for mean, chance in ((1.0, 1.0), (1.5, 0.0787), (1.85, 0.00737), (2.0, 0.00885), (2.5, 0.137)):
            with self.subTest(mean=mean):
                self.assertAlmostEqual(stage_replay.chance_outside(mean, 16), chance, delta=0.0005)

    def test_two_seeds_by_hand(self):
        # Win chance 1/2: both first-attempt wins (1/4) average 1.0, below the band; more than four
        # losses between them average above 3: 1 - 1/4 (1 + 2/2 + 3/4 + 4/8 + 5/16).
        self.assertAlmostEqual(stage_replay.chance_outside(2.0, 2), 0.25 + (1 - 0.25 * 3.5625))

    def test_a_band_reaching_down_to_one_keeps_certain_wins_inside(self):
        self.assertEqual(stage_replay.chance_outside(1.0, 16, low=1.0), 0.0)


class ReadingRuns(unittest.TestCase):
    def test_arrivals_are_the_levels_and_coins_after_the_last_match_before_a_stage(self):
        found = balance_report.arrivals(outcome([
            line(1, "clear", (2, 3, 1), 10.0),
            line(2, "over", (2, 4, 1), 5.0),
            line(2, "clear", (3, 4, 2), 0.0),
            line(3, "over", (3, 5, 2), 20.0),
        ]))
        self.assertEqual(found[1], (1, True, batchplay.Progress(1, 1, 1, 1, 0.0)))
        self.assertEqual(found[2], (2, True, batchplay.Progress(2, 2, 3, 1, 10.0)))
        self.assertEqual(found[3], (1, False, batchplay.Progress(3, 3, 4, 2, 0.0)))

    def test_attempts_count_up_to_the_first_clear_of_the_starting_stage(self):
        start = batchplay.Progress(stage=40)
        for lines, attempts in (([line(40, "clear"), line(41, "over")], 1),
                                ([line(40, "over"), line(40, "over"), line(40, "clear")], 3),
                                ([line(40, "over")] * 5, 6),  # never within the cap of 5
                                ([], 6)):
            with self.subTest(results=[l["result"] for l in lines]):
                self.assertEqual(stage_replay.attempts_to_clear(outcome(lines, start), 5), attempts)

    def test_stage_lists_take_ranges_and_single_stages(self):
        self.assertEqual(batchplay.number_list("3"), [3])
        self.assertEqual(batchplay.number_list("17-19,40,79-80"), [17, 18, 19, 40, 79, 80])


@unittest.skipUnless(GAME, "set BARRIERDUEL to the game binary")
class WithTheGame(unittest.TestCase):
    def test_a_short_replay_reports_every_stage_asked_for(self):
        done = subprocess.run([sys.executable, os.path.join(TOOLS, "stage_replay.py"), "--binary", GAME,
                               "--seeds", "1-2", "--matches", "4", "--stages", "1-2", "--cap", "2"],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        stages = [row.split()[0] for row in done.stdout.splitlines()[1:-1]]
        self.assertEqual(stages, ["1", "2"])
        self.assertIn("expected stages outside the band", done.stdout)


if __name__ == "__main__":
    unittest.main()
