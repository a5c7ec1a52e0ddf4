#!/usr/bin/env python3
"""Plays many headless autoplay runs of barrierduel at once and gathers their JSON lines.

Each run is one `barrierduel --headless --autoplay` process with its own seed and, when the
run starts from given progress, its own preference file written beforehand. Runs go to a pool
of worker threads (one process per worker, every core by default); the soak and the balance
report are built on it. Used as a module:

    runs = [Run(seed=s, matches=50) for s in range(8)]
    for outcome in play(runs, binary="build/release/barrierduel"): ...

and as a command, to write a progress file by hand:

    tools/batchplay.py prefs P --stage 8 --coin 0
"""
import argparse
import concurrent.futures
import dataclasses
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The preference file's schema, as the game creates it: anything else it refuses and moves
# aside, so the marks must match exactly.
PREFS_TABLE = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
PREFS_VERSION = 1
PREFS_APPLICATION_ID = 0x42445046
INT_TYPE, FLOAT_TYPE = 0, 1

UNFINISHED = re.compile(r"match (\d+) did not bank its coins within (\d+) frames")


@dataclasses.dataclass(frozen=True)
class Progress:
    """Saved progress a run starts from; None keeps the game's default for that key."""
    stage: int = None
    attack: int = None
    barrier: int = None
    rapid_fire: int = None
    coin: float = None

    def rows(self):
        keys = (("StageLevel", self.stage, INT_TYPE), ("AttackLevel", self.attack, INT_TYPE),
                ("BarrierLevel", self.barrier, INT_TYPE), ("RapidFireLevel", self.rapid_fire, INT_TYPE),
                ("Coin", self.coin, FLOAT_TYPE))
        return [(key, kind, float(value) if kind == FLOAT_TYPE else int(value))
                for key, value, kind in keys if value is not None]


def write_prefs(path, progress):
    """Creates (or updates) a preference file holding the given progress."""
    with sqlite3.connect(path) as db:
        if db.execute("SELECT count(*) FROM sqlite_master").fetchone()[0] == 0:
            db.execute(PREFS_TABLE)
            db.execute("PRAGMA user_version = %d" % PREFS_VERSION)
            db.execute("PRAGMA application_id = %d" % PREFS_APPLICATION_ID)
        db.executemany("INSERT INTO prefs (key, type, value) VALUES (?, ?, ?) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       progress.rows())
    # sqlite3's context manager commits but does not close.
    db.close()


@dataclasses.dataclass(frozen=True)
class Run:
    """One process: `matches` matches from `progress` (a fresh save when empty)."""
    seed: int
    matches: int
    progress: Progress = Progress()
    handicap: int = 0
    tag: tuple = ()  #: the caller's own label, handed back with the outcome

    def arguments(self, binary, assets, prefs_path):
        args = [binary, "--headless", "--autoplay", "--matches", str(self.matches), "--seed", str(self.seed),
                "--assets", assets]
        if self.handicap:
            args += ["--autoplay-handicap", str(self.handicap)]
        if prefs_path is not None:
            args += ["--prefs", prefs_path]
        return args

    def describe(self):
        """A command line that replays this run (the progress written first)."""
        text = ""
        rows = self.progress.rows()
        if rows:
            text = "tools/batchplay.py prefs P %s && " % " ".join(
                "--%s %s" % (flag, value) for flag, value in self._progress_flags())
        args = ["barrierduel", "--headless", "--autoplay", "--matches", str(self.matches), "--seed", str(self.seed)]
        if self.handicap:
            args += ["--autoplay-handicap", str(self.handicap)]
        if rows:
            args += ["--prefs", "P"]
        return text + " ".join(args)

    def _progress_flags(self):
        p = self.progress
        for flag, value in (("stage", p.stage), ("attack", p.attack), ("barrier", p.barrier),
                            ("rapid-fire", p.rapid_fire), ("coin", p.coin)):
            if value is not None:
                yield flag, value


@dataclasses.dataclass
class Outcome:
    run: Run
    lines: list          #: the parsed JSON line of each match that ended, in play order
    status: int          #: the process's exit status
    errors: str          #: what it wrote to stderr
    seconds: float       #: wall time of the process
    unfinished: int = 0  #: the 1-based match that never banked its coins, 0 when none

    @property
    def ok(self):
        return self.status == 0 and len(self.lines) == self.run.matches and not self.ignored_progress

    @property
    def ignored_progress(self):
        """The first match was not played at the stage written for it: the game did not read the
        preference file (it moves a file it does not recognise aside and starts afresh)."""
        stage = self.run.progress.stage
        return stage is not None and bool(self.lines) and self.lines[0]["stage"] != stage


def _play_one(run, binary, assets, scratch):
    prefs_path = None
    if run.progress.rows():
        handle, prefs_path = tempfile.mkstemp(suffix=".db", dir=scratch)
        os.close(handle)
        write_prefs(prefs_path, run.progress)
    started = time.monotonic()
    try:
        done = subprocess.run(run.arguments(binary, assets, prefs_path), capture_output=True, text=True)
    finally:
        if prefs_path is not None and os.path.exists(prefs_path):
            os.unlink(prefs_path)
    seconds = time.monotonic() - started
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    found = UNFINISHED.search(done.stderr)
    return Outcome(run, lines, done.returncode, done.stderr, seconds, int(found.group(1)) if found else 0)


def default_binary():
    for preset in ("release", "ci", "dev"):
        path = os.path.join(ROOT, "build", preset, "barrierduel")
        if os.access(path, os.X_OK):
            return path
    return None


def play(runs, binary, assets=None, jobs=None, progress=None):
    """Plays the runs, `jobs` processes at a time (default: every core), and yields each run's
    Outcome as it finishes. `progress(done, total)`, when given, is called after each one."""
    assets = assets or os.path.join(ROOT, "assets")
    jobs = jobs or os.cpu_count() or 1
    runs = list(runs)
    with tempfile.TemporaryDirectory(prefix="batchplay-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        pending = [pool.submit(_play_one, run, binary, assets, scratch) for run in runs]
        for done, future in enumerate(concurrent.futures.as_completed(pending), start=1):
            if progress:
                progress(done, len(runs))
            yield future.result()


def number_list(text):
    """An option's numbers, as '1-90' or '63,64,79-81': the numbers named, in order (for argparse)."""
    found = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        try:
            first, last = int(first), int(last or first)
        except ValueError:
            first, last = 0, 0
        if first < 1 or last < first:
            raise argparse.ArgumentTypeError("a range such as 1-90 or 3,5-8, not %r" % text)
        found.extend(range(first, last + 1))
    return found


def add_common_arguments(parser):
    """The options every batch tool takes: which game, which assets, how many processes."""
    parser.add_argument("--binary", default=default_binary(), help="the game (default: build/release, ci or dev)")
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="asset folder (default: ./assets)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="processes at once (default: every core)")


def check_binary(parser, args):
    if not args.binary or not os.access(args.binary, os.X_OK):
        parser.error("no game binary: build it (cmake --preset release && cmake --build --preset release) "
                     "or pass --binary")


def stderr_progress(label):
    """A progress callback that keeps one status line on stderr when it is a terminal."""
    if not sys.stderr.isatty():
        return None

    def report(done, total):
        end = "\n" if done == total else ""
        sys.stderr.write("\r%s: %d/%d runs%s" % (label, done, total, end))
        sys.stderr.flush()
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    prefs = commands.add_parser("prefs", help="write saved progress into a preference file")
    prefs.add_argument("path")
    prefs.add_argument("--stage", type=int)
    prefs.add_argument("--attack", type=int)
    prefs.add_argument("--barrier", type=int)
    prefs.add_argument("--rapid-fire", type=int)
    prefs.add_argument("--coin", type=float)
    args = parser.parse_args()
    write_prefs(args.path, Progress(args.stage, args.attack, args.barrier, args.rapid_fire, args.coin))


if __name__ == "__main__":
    main()
