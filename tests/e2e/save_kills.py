"""Kills the real game at each save a level's three stages make and reads the saved file after each kill.

The game plays level 1 headless, fingers on NEXT and on the advertisement's Close, under strace, which
sends it SIGKILL as it enters its k-th rename: the save that rename would have finished never lands, so
the file holds what the save before it left. Whatever moment the game dies at, the file must parse, hold
cash worth exactly ten times the stars, stars that whole stages paid, and the next level exactly when
the last stage's stars are in.

Usage: save_kills.py SOULGATE   (the CTest wrapper save_kills.sh passes the game's path)
"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess

from gate_play import CLOSE_AD, GAME, INTRO, NEXT, SEED, WORK, answers, check, finish, play, run, wrong

STRACE = shutil.which("strace")
if not STRACE:
    print("strace is not installed (tools/deps installs it): skipped")
    raise SystemExit(77)

RENAMES = "rename,renameat,renameat2"
# Two mistakes in the second stage make it pay 2 stars: every prefix of the payouts then sums to its own
# value, so the stars on disk tell how many stages were paid.
PAYOUTS = [3, 2, 3]
SECOND_STAGE_MISTAKES = 2
PARALLEL = 3  # the sanitized game is slow; a few at once keep the machine usable

# The answers of each stage, from a run that plays the stages before it and dumps the queue.
stage1 = answers(run("peek1", [INTRO, "dump"])[0][-1])
stage2 = answers(run("peek2", [INTRO] + play(stage1) + [NEXT, "frames 2", "dump"])[0][-1])
stage2 = [wrong(m) for m in stage2[:SECOND_STAGE_MISTAKES]] + stage2[SECOND_STAGE_MISTAKES:]
# The second press of NEXT brings the interstitial advertisement; its Close shows after a countdown.
before_stage3 = [INTRO] + play(stage1) + [NEXT, "frames 2"] + play(stage2) + [NEXT, "frames 2", "wait 3.2", CLOSE_AD,
                                                                             "frames 2"]
stage3 = answers(run("peek3", before_stage3 + ["dump"])[0][-1])
LEVEL = before_stage3 + play(stage3) + ["frames 2"]
(WORK / "level.txt").write_text("\n".join(LEVEL) + "\n")

# Under ptrace the leak checker cannot run (it traces the process itself); the other e2e runs check leaks.
ENV = dict(os.environ, ASAN_OPTIONS=":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])))


def traced(name, strace_args):
    """Runs the level under strace with `strace_args`; returns (the completed run, the saved file's path)."""
    prefs = WORK / (name + ".json")
    game = [GAME, "--headless", "--script", str(WORK / "level.txt"), "--prefs", str(prefs), "--seed", SEED]
    done = subprocess.run([STRACE, "-f"] + strace_args + ["-e", "trace=" + RENAMES, "--"] + game,
                          capture_output=True, text=True, timeout=600, env=ENV)
    return done, prefs


def saved(prefs):
    """The saved file's values, None when there is none; a file that does not parse fails the check."""
    if not prefs.exists():
        return None
    try:
        values = json.loads(prefs.read_text())
    except ValueError as e:
        check(False, f"{prefs.name} does not parse: {e}: {prefs.read_text()!r}")
        return {}
    check(isinstance(values, dict), f"{prefs.name} holds no object: {values!r}")
    return values if isinstance(values, dict) else {}


# A whole run, traced, counts the renames and ends with every payout and the next level.
done, prefs = traced("full", ["-o", str(WORK / "full.trace")])
if done.returncode != 0:
    print(done.stderr)
    raise SystemExit(f"the full run under strace: exit {done.returncode}")
renames = [line for line in (WORK / "full.trace").read_text().splitlines()
           if re.search(r"\brename(at2?)?\(", line) and "resumed>" not in line]
targets = sorted({re.sub(r".*, \"(.*)\".*", r"\1", line) for line in renames})
print(f"a run renames {len(renames)} time(s), onto {targets}")
full = saved(prefs) or {}
check((full.get("Stars"), full.get("Cash"), full.get("Level")) == (sum(PAYOUTS), 10 * sum(PAYOUTS), 2),
      f"a whole level saves {sum(PAYOUTS)} stars, {10 * sum(PAYOUTS)} cash and level 2: {full}")


def killed(k):
    """The values saved when the game dies as it enters its k-th rename (None: no file)."""
    inject = f"inject={RENAMES}:signal=SIGKILL:when={k}"
    done, prefs = traced(f"kill{k}", ["-o", "/dev/null", "-e", inject])
    # strace ends as its tracee did: killed by the same signal.
    check(done.returncode in (-9, 128 + 9), f"kill {k}: the game was not killed (exit {done.returncode})\n"
                                            f"{done.stderr[-2000:]}")
    return saved(prefs)


with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
    states = list(pool.map(killed, range(1, len(renames) + 1)))

prefixes = [sum(PAYOUTS[:n]) for n in range(len(PAYOUTS) + 1)]
seen, before = [], {}
for k, values in enumerate(states, 1):
    changed = {key: value for key, value in (values or {}).items() if before.get(key) != value}
    print(f"killed at rename {k}: {'no file' if values is None else changed or 'as before'}")
    before = values or {}
    if values is None:
        check(k == 1, f"kill {k}: no saved file, though {k - 1} rename(s) put one in place")
        seen.append(0)
        continue
    check(k > 1, f"kill 1: a saved file without any rename: {values}")
    # An absent balance is 0, an absent level is level 1.
    stars, cash, level = values.get("Stars", 0), values.get("Cash", 0), values.get("Level", 1)
    check(cash == 10 * stars, f"kill {k}: {cash} cash for {stars} stars")
    check(stars in prefixes, f"kill {k}: {stars} stars, which no run of whole stages pays ({prefixes})")
    check(level == (2 if stars == sum(PAYOUTS) else 1),
          f"kill {k}: level {level} saved with {stars} of the level's {sum(PAYOUTS)} stars")
    seen.append(stars)
seen.append(full.get("Stars", 0))  # the whole run outlives every kill
check(seen == sorted(seen), f"a later kill found fewer stars saved: {seen}")
# Every payout has a kill (or the end) before it and one after it: each save between the stages was tried.
check(sorted(set(seen)) == prefixes, f"the kills found the stars {sorted(set(seen))}, not each of {prefixes}")

finish()
