#!/usr/bin/env python3
"""The batch-play driver and the soak, against the game named by $BARRIERDUEL and against a
stand-in that fails the way the game reports a match that never ends."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

import batchplay  # noqa: E402

GAME = os.environ.get("BARRIERDUEL")


@unittest.skipUnless(GAME, "set BARRIERDUEL to the game binary")
class WithTheGame(unittest.TestCase):
    def test_the_game_plays_from_the_progress_the_driver_writes(self):
        progress = batchplay.Progress(stage=7, attack=6, barrier=5, rapid_fire=4, coin=0)
        [outcome] = batchplay.play([batchplay.Run(seed=3, matches=1, progress=progress)], GAME, jobs=1)
        self.assertTrue(outcome.ok, outcome.errors)
        [line] = outcome.lines
        self.assertEqual(line["stage"], 7)
        # The title may buy more after the match, never fewer.
        self.assertGreaterEqual(line["attackLevel"], 6)
        self.assertGreaterEqual(line["barrierLevel"], 5)
        self.assertGreaterEqual(line["rapidFireLevel"], 4)

    def test_parallel_runs_each_keep_their_own_lines_and_progress(self):
        runs = [batchplay.Run(seed=seed, matches=2, progress=batchplay.Progress(stage=stage), tag=(stage,))
                for seed, stage in ((1, 3), (2, 40), (3, 3))]
        outcomes = sorted(batchplay.play(runs, GAME, jobs=3), key=lambda o: o.run.seed)
        for outcome in outcomes:
            self.assertTrue(outcome.ok, outcome.errors)
            self.assertEqual([line["match"] for line in outcome.lines], [1, 2])
            self.assertEqual(outcome.lines[0]["stage"], outcome.run.tag[0])
        # Same stage, other seed: the runs did not share a file or a seed.
        self.assertNotEqual(outcomes[0].lines, outcomes[2].lines)

    def test_a_fresh_run_replays_byte_for_byte_from_its_description(self):
        run = batchplay.Run(seed=5, matches=2)
        [first] = batchplay.play([run], GAME, jobs=1)
        [second] = batchplay.play([run], GAME, jobs=1)
        self.assertEqual(first.lines, second.lines)
        self.assertIn("--matches 2 --seed 5", run.describe())


STUCK_GAME = textwrap.dedent("""\
    #!/bin/sh
    # Ends its first match, then reports the second as stuck, like the game's headless runner.
    echo '{"match":1,"stage":4,"result":"clear","score":1,"coins":2,"blocks":1,"frames":900,"playerBarrierHp":1,"enemyBarrierHp":0,"balance":0,"attackLevel":1,"rapidFireLevel":1,"barrierLevel":1}'
    echo 'barrierduel: match 2 did not bank its coins within 108000 frames' >&2
    exit 1
    """)


class WithAStuckMatch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.game = os.path.join(self.dir.name, "stuck-game")
        with open(self.game, "w") as script:
            script.write(STUCK_GAME)
        os.chmod(self.game, 0o755)

    def tearDown(self):
        self.dir.cleanup()

    def test_the_driver_names_the_match_that_never_ended(self):
        [outcome] = batchplay.play([batchplay.Run(seed=1, matches=3)], self.game, jobs=1)
        self.assertFalse(outcome.ok)
        self.assertEqual(outcome.unfinished, 2)
        self.assertEqual(len(outcome.lines), 1)

    def test_the_soak_fails_and_reports_the_unfinished_match_and_the_longest_one(self):
        done = subprocess.run([sys.executable, os.path.join(TOOLS, "soak.py"), "--binary", self.game,
                               "--stages", "4", "--seeds", "1", "--matches", "3", "--fresh-seeds", "0"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn("3 unfinished", done.stdout)
        self.assertIn("longest match 900 frames", done.stdout)
        self.assertIn("unfinished: match 2 of", done.stdout)
        # The stuck match is the one after the clear of stage 4.
        self.assertIn("stage 5)", done.stdout)


if __name__ == "__main__":
    unittest.main()
