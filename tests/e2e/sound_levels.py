"""What the gate sounds like, recorded: the real game plays a queue in a window, kept to the clock, with
SDL's disk audio driver writing what it mixes to a file (16-bit stereo at 44100 Hz). One verdict sends a
soul to heaven that belongs in hell, so the heaven chime, Satan and the music sound together; the queue
ends with the reward jingle. From the recording:
- the peak while heaven, Satan and the music sound together, and over the whole run, at most -3 dBFS;
- the jingle's level (RMS over the jingle) at least 6 dB above the music's in the second before it.
The popup comes a pause of one second after the last verdict, so the second before the jingle holds that
verdict's sound as well as the music; the music is measured alone, at the same volume (the card open),
in the second before the last verdict, which the script lets come long after the one before it. The
recording's whole second before the jingle is printed too.
Each sound is found near the length the recording had when a dump taken a few frames after the sound
began reached this script (the disk driver writes as it mixes), at the sharpest rise of loudness there.

Usage: sound_levels.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import array
import json
import math
import os
import pathlib
import subprocess
import sys

import gate_play as play

RATE, CHANNELS = 44100, 2
DT = 1 / 30  # the frame of the recorded run: a software-drawn window keeps up with 30 frames a second
PEAK_LIMIT_DB = -3.0
JINGLE_ABOVE_MUSIC_DB = 6.0
BLOCK = RATE // 100  # 10 ms


def db(level):
    return 20 * math.log10(max(level, 1e-9))


class Recording:
    def __init__(self, path):
        self.samples = array.array("h")
        self.samples.frombytes(pathlib.Path(path).read_bytes())
        if sys.byteorder != "little":
            self.samples.byteswap()
        self.frames = len(self.samples) // CHANNELS

    def seconds(self):
        return self.frames / RATE

    def span(self, start, end):
        a = max(0, int(start * RATE)) * CHANNELS
        b = min(self.frames, int(end * RATE)) * CHANNELS
        return self.samples[a:b]

    def peak(self, start, end):
        """The largest sample between the two moments, as a fraction of full scale."""
        s = self.span(start, end)
        return max((abs(v) for v in s), default=0) / 32768

    def loudest(self):
        """When the largest sample of the whole recording comes."""
        i = max(range(len(self.samples)), key=lambda k: abs(self.samples[k]))
        return i // CHANNELS / RATE

    def rms(self, start, end):
        s = self.span(start, end)
        return math.sqrt(sum(v * v for v in s) / max(len(s), 1)) / 32768

    def onset(self, near, before=0.4, after=0.6):
        """The start of the sound that begins nearest `near`: the 10 ms block within the window after which
        the next 50 ms are loudest against the 200 ms before."""
        best, at = 0.0, near
        t = near - before
        while t < near + after:
            rise = self.rms(t, t + 0.05) / max(self.rms(t - 0.2, t), 1e-6)
            if rise > best:
                best, at = rise, t
            t += BLOCK / RATE
        return at


def clip_seconds(game, name):
    """The length of one of the game's rendered sounds, decoded."""
    ogg = pathlib.Path(game).resolve().parent / "assets" / "audio" / (name + ".ogg")
    out = subprocess.run(["oggdec", "--quiet", "--raw", "--output", "-", str(ogg)], capture_output=True)
    if out.returncode != 0:
        raise SystemExit(f"oggdec {ogg}: {out.stderr.decode()}")
    return len(out.stdout) / 2 / RATE  # 16-bit mono


def measure(recording, verdict_heard, last_heard, jingle_heard, jingle_seconds):
    """Prints the figures and checks them. The moments are places in the recording by which the sounds
    had begun, a few frames before: a second or more after the sound before them, and less than that
    after the sounds began on a machine so busy that its frames come slowly."""
    rec = Recording(recording)
    verdict = rec.onset(verdict_heard - 0.3, 0.6, 0.3)
    last = rec.onset(last_heard - 0.3, 0.6, 0.3)
    jingle = rec.onset(jingle_heard - 0.3, 0.6, 0.3)
    together = rec.peak(verdict, verdict + 1.5)
    overall = rec.peak(0, rec.seconds())
    music = rec.rms(last - 1.0, last)
    before = rec.rms(jingle - 1.0, jingle)
    level = rec.rms(jingle, jingle + jingle_seconds)
    print(f"recording {rec.seconds():.1f} s")
    print(f"heaven + Satan + music from {verdict:.2f} s: peak {db(together):.2f} dBFS")
    print(f"whole run: peak {db(overall):.2f} dBFS, at {rec.loudest():.2f} s")
    print(f"jingle from {jingle:.2f} s ({jingle_seconds:.2f} s): RMS {db(level):.2f} dBFS; the music alone "
          f"before the last verdict at {last:.2f} s: RMS {db(music):.2f} dBFS; {db(level) - db(music):.2f} dB above")
    print(f"the whole second before the jingle (the last verdict's sound in it): RMS {db(before):.2f} dBFS; "
          f"{db(level) - db(before):.2f} dB above")
    play.check(db(together) <= PEAK_LIMIT_DB, f"heaven, Satan and the music peak at {db(together):.2f} dBFS")
    play.check(db(overall) <= PEAK_LIMIT_DB, f"the run peaks at {db(overall):.2f} dBFS")
    play.check(db(level) - db(music) >= JINGLE_ABOVE_MUSIC_DB,
               f"the jingle stands {db(level) - db(music):.2f} dB above the music")


def record(name, lines, recording):
    """Runs a script in a window with SDL's disk audio driver writing to `recording`; returns its dumps,
    each with "heard": how many seconds the recording held when the dump came, which is when the frame
    before it was mixed (give or take a mixing pass of 23 ms)."""
    script = play.WORK / (name + ".txt")
    script.write_text("\n".join(lines) + "\n")
    prefs = play.WORK / (name + ".json")
    # The leak checker's tracer crashed at the end of every run with the disk driver's thread (three of
    # three); the other window runs check the same program for leaks.
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(recording), ASAN_OPTIONS=asan)
    game = subprocess.Popen([play.GAME, "--size", "540x960", "--script", str(script), "--prefs", str(prefs),
                             "--seed", play.SEED, "--realtime", "--dt", str(DT)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    dumps, text = [], []
    for line in game.stdout:
        text.append(line)
        if line == "}\n":  # a dump's last line
            heard = recording.stat().st_size / (2 * CHANNELS) / RATE if recording.exists() else 0.0
            dumps.append(dict(json.loads("".join(text)), heard=heard))
            text = []
    errors = game.stderr.read()
    if game.wait() != 0:
        print(errors)
        raise SystemExit(f"{name}: exit {game.returncode}")
    return dumps


def main():
    play.skip_without_display()
    peek, _ = play.run("peek", ["frames 3", "dump"])
    moves = play.answers(peek[0])
    # The first soul that belongs in hell goes to heaven: the chime and Satan at once.
    wrong = next((i for i, m in enumerate(moves) if m == "left"), None)
    play.check(wrong is not None, f"a soul for hell in the queue: {moves}")
    wrong = wrong or 0
    play.check(wrong != len(moves) - 1, f"the wrong verdict is not the last one: {moves}")
    lines = [play.INTRO]
    for i, move in enumerate(moves):
        if i == len(moves) - 1:
            lines.append("wait 2")  # the music alone, the card open, before the last verdict
        # A swipe of three frames fires on its first move: the sounds start two frames before the dump.
        right = (move == "right") != (i == wrong)
        lines += [f"drag 270 480 {570 if right else -30} 480 3"]
        lines += ["dump"] if i in (wrong, len(moves) - 1) else []
        if i < len(moves) - 1:
            lines.append(play.AFTER_VERDICT)
    # The result popup comes a pause (1 s) after the last verdict, with the jingle.
    lines += ["wait 1", "frames 2", "dump", "wait 2", "dump", "quit"]
    recording = play.WORK / "gate.raw"
    verdict, last_verdict, jingle, _ = record("gate", lines, recording)
    play.check(play.comp(verdict, "UI/Canvas/Satan", "Animator")["parameters"]["View"], "Satan is up")
    play.check(jingle["objects"]["UI/Canvas/Result"]["scale"][0] > 0, "the result popup is up")
    measure(recording, verdict["heard"], last_verdict["heard"], jingle["heard"], clip_seconds(play.GAME, "reward"))
    play.finish()


if __name__ == "__main__":
    main()
