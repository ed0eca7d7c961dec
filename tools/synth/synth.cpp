// synth: renders Soulgate's music and sound effects from song files at build time.
//
//   synth SONG.json OUT.wav      render one song to a 44.1 kHz 16-bit PCM WAV (mono or stereo)
//   synth --stats FILE.wav...    print length, peak, RMS, DC and loop-seam figures of WAV files
//
// Exit codes: 0 done; 1 the output could not be written (or a WAV could not be read); 2 the song file
// is missing or wrong, or the command line is. Errors name the file and the place in it: a line and
// column for broken JSON, else the path of the field, down to the track and the note, e.g.
//   assets/music/gate_music.json: tracks[1] "bass".notes[2]: note 3 "H2:1": unknown note name "H2" ...
// The same song always renders to the same bytes (noise is seeded), so builds are reproducible.
// A song loud enough to drive the limiter still renders, with a warning on stderr.
//
// THE SONG FORMAT (JSON). Every key but "tracks", a track's "instrument" and "notes" is optional; the
// defaults are shown. Unknown keys are errors, so a misspelt setting is caught; "comment" is allowed
// in any object and ignored.
//
// {
//   "tempo": 120,       beats per minute, 20 to 400
//   "channels": 2,      1 (mono) or 2 (stereo)
//   "loop": false,      true: the file loops seamlessly. It is then exactly the sequence long; what
//                       rings past the end (releases, echoes) is folded onto the start, as a player
//                       looping it hears it, so the last sample runs smoothly into the first.
//   "tail": (auto),     not for loops: seconds after the sequence before the file ends; by default
//                       until every release and echo has died away. The end always fades to zero.
//   "length": (auto),   beats; by default the longest track. No track may be longer.
//   "gain": 0.8,        master gain (0 to 4) before the soft limiter, which passes everything up to
//                       0.7 of full scale untouched and bends louder peaks below 0.97: nothing clips.
//                       A DC blocker (20 Hz high-pass) comes before both.
//   "seed": 1,          whole number; drives the noise and unison phases (another seed, another take)
//   "tracks": [ TRACK, ... ]
// }
//
// TRACK:
// {
//   "name": "track N",  shown in errors
//   "instrument": INSTRUMENT,
//   "notes": "C4:1 E4 G4:2" or ["C4:1 E4 G4:2", "r:4", ...]   (a string per bar reads best)
//   "repeat": 1,        plays the notes this many times in a row (1 to 256)
//   "pan": 0,           -1 left to 1 right (stereo songs)
//   "gate": 1,          fraction of each note's length it is held before its release (0.05 to 1);
//                       the release rings on after that, over whatever comes next
//   "echo": { "beats": B, "feedback": 0.3, "mix": 0.3, "damp": 0.3 }
//                       a repeat every B beats, each one `feedback` times the last and darker by
//                       `damp` (0 to 0.95); `mix` is the first repeat's level. Echoes ring
//                       for 30 seconds at the most.
// }
//
// NOTES: tokens separated by spaces, each PITCH[:BEATS][@VELOCITY]
//   PITCH     a note name: a letter A to G, an optional # (sharp) or b (flat), an octave 0 to 8
//             ("C4" is middle C, A4 = 440 Hz, "F#3", "Bb2"); several joined by + make a chord
//             ("C4+E4+G4"); "r" is a rest.
//   BEATS     length in beats: 1, 0.5, 1/3 (up to 256). Left out, the previous token's length is
//             used (the first token's default is 1), so "C4:0.5 D4 E4" is three half-beat notes.
//   VELOCITY  loudness of this note, above 0 up to 1 (default 1).
//
// INSTRUMENT:
// {
//   "wave": "sine",     sine, triangle, square, saw (square and saw are band-limited) or noise
//   "duty": 0.5,        square only: the high part of the cycle, 0.05 to 0.95
//   "volume": 0.5,      0 to 1
//   "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.8, "release": 0.2 }
//                       seconds, sustain as a level 0 to 1. Attacks under 2 ms and releases under
//                       5 ms are lengthened to that, so no note starts or stops with a click.
//   "partials": [[1, 1]],
//                       copies of the wave at [ratio to the note's frequency, gain 0 to 1] and
//                       optionally a third number, seconds for that partial to fade by 1/e on its own
//                       (bells: [[1, 1], [2.76, 0.4, 0.5], [5.4, 0.2, 0.2]]); not for noise. A
//                       partial that would sound above 19.8 kHz is left out rather than alias.
//   "unison": { "voices": 2, "cents": 8 }
//                       copies spread over that many cents, for a wider, warmer sound (1 to 8)
//   "lowpass": { "cutoff": 2000, "resonance": 0.707, "keytrack": false, "envelope": 0 }
//                       resonant low-pass; cutoff in Hz, or with keytrack a multiple of the note's
//                       (sliding) frequency (default 4). The envelope opens it up to
//                       cutoff * (1 + envelope) at full level: brass-like stabs.
//   "vibrato": { "rate": 5, "depth": 0.1, "delay": 0 }
//                       Hz, semitones either way, seconds over which it fades in
//   "tremolo": { "rate": 5, "depth": 0.3 }
//                       Hz and how far the level dips (0 to 1)
//   "sweep": { "semitones": S, "seconds": 0.1 }
//                       slides the pitch S semitones (up or down) over that time, then holds
// }
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/AudioStats.h"
#include "synth/Renderer.h"
#include "synth/SongError.h"
#include "synth/SongParser.h"
#include "synth/Wav.h"

namespace {

constexpr int kWriteFailed = 1;
constexpr int kBadInput = 2;

void usage(std::FILE* to) {
  std::fputs(
      "usage: synth SONG.json OUT.wav      render a song file to a WAV file\n"
      "       synth --stats FILE.wav...    print length, peak, RMS, DC and loop-seam figures\n"
      "The song format is described at the top of tools/synth/synth.cpp.\n",
      to);
}

double decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -999.0; }

int printStats(const std::vector<std::string>& files) {
  int status = 0;
  for (const std::string& file : files) {
    try {
      const sg::synth::PcmAudio audio = sg::synth::readWav(file);
      const sg::synth::AudioStats s = sg::synth::measure(audio);
      std::printf(
          "%s: %.3f s (%zu frames, %d ch), peak %.3f (%.1f dBFS), rms %.3f (%.1f dBFS), dc %+.5f, "
          "clipped %zu, first %.5f, last %.5f, seam step %.5f, max step %.4f, mean step %.5f\n",
          std::filesystem::path(file).filename().c_str(), s.seconds, s.frames, audio.channels, s.peak,
          decibels(s.peak), s.rms, decibels(s.rms), s.dc, s.clipped, s.firstSample, s.lastSample, s.seamStep,
          s.maxStep, s.meanStep);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "synth: %s\n", error.what());
      status = kWriteFailed;
    }
  }
  return status;
}

int render(const std::string& songFile, const std::string& wavFile) {
  sg::synth::Song song;
  try {
    song = sg::synth::loadSong(songFile);
  } catch (const sg::synth::SongError& error) {
    std::fprintf(stderr, "synth: %s\n", error.what());
    return kBadInput;
  }
  try {
    sg::synth::RenderInfo info;
    const sg::synth::PcmAudio audio = sg::synth::Renderer(song).render(&info);
    if (info.limitedSamples > 0) {
      std::fprintf(stderr,
                   "synth: %s: warning: the limiter bent %zu samples (peak %.2f before it); a lower \"gain\" "
                   "sounds cleaner\n",
                   songFile.c_str(), info.limitedSamples, info.peakBeforeLimiter);
    }
    sg::synth::writeWav(wavFile, audio);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "synth: %s: %s\n", songFile.c_str(), error.what());
    return kWriteFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      usage(stdout);
      return 0;
    }
    if (args.size() >= 2 && args[0] == "--stats") return printStats({args.begin() + 1, args.end()});
    if (args.size() == 2 && !args[0].starts_with("-")) return render(args[0], args[1]);
    usage(stderr);
    return kBadInput;
  } catch (const std::exception& error) {
    // Only running out of memory or the like gets here; still a message, not a crash.
    std::fprintf(stderr, "synth: %s\n", error.what());
    return kWriteFailed;
  }
}
