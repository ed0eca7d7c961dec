// The synth that renders the game's music and sound effects: note names, song files and their
// errors, lengths, loop seams, the limiter, pitch, the WAV files, and the songs the game ships.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ScratchFolder.h"
#include "synth/Adsr.h"
#include "synth/AudioStats.h"
#include "synth/NoteName.h"
#include "synth/Renderer.h"
#include "synth/SoftLimiter.h"
#include "synth/SongError.h"
#include "synth/SongParser.h"
#include "synth/Wav.h"

namespace sg::synth {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int kRate = Renderer::kSampleRate;

Song parse(const std::string& json) { return SongParser("test.json").parse(json); }

PcmAudio render(const std::string& json, RenderInfo* info = nullptr) {
  const Song song = parse(json);
  return Renderer(song).render(info);
}

// A mono song of one track at the default 120 beats a minute; `instrument` and `notes` are JSON,
// `settings` more top-level keys, each followed by a comma.
std::string oneTrack(const std::string& instrument, const std::string& notes,
                     const std::string& settings = "") {
  return "{" + settings + R"( "channels": 1, "tracks": [{"instrument": )" + instrument + R"(, "notes": )" +
         notes + "}]}";
}

// Frequency from sign changes: two per cycle for every wave here.
double zeroCrossingFrequency(const PcmAudio& audio) {
  int changes = 0;
  for (std::size_t i = 1; i < audio.samples.size(); ++i) {
    if ((audio.samples[i - 1] < 0) != (audio.samples[i] < 0)) ++changes;
  }
  return changes / 2.0 / audio.seconds();
}

TEST(SynthNotes, NamesGiveEqualTemperedFrequencies) {
  const struct {
    const char* name;
    double hertz;
    int number;
  } cases[] = {
      {"A4", 440.0, 69},     {"C4", 261.6256, 60},  {"F#3", 184.9972, 54}, {"Bb2", 116.5409, 46},
      {"A0", 27.5, 21},      {"C0", 16.3516, 12},   {"B8", 7902.133, 119}, {"Cb4", 246.9417, 59},
      {"E#4", 349.2282, 65}, {"G#5", 830.6094, 80}, {"Eb5", 622.2540, 75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(noteFrequency(c.name).has_value());
    EXPECT_NEAR(*noteFrequency(c.name), c.hertz, 1e-3);
    EXPECT_EQ(noteNumber(c.name), c.number);
  }
}

TEST(SynthNotes, OtherTextIsNoNote) {
  for (const char* name : {"", "C", "C#", "H4", "c4", "C9", "C-1", "C##4", "C4x", "#4", "r", "A44", "Bb"}) {
    EXPECT_FALSE(noteFrequency(name).has_value()) << name;
  }
}

TEST(SynthSongFile, NotesRestsChordsAndRepeatsBecomeTimedNotes) {
  const Song song =
      parse(R"({"tempo": 90, "tracks": [{"repeat": 2, "instrument": {"wave": "square", "duty": 0.25},
      "notes": ["C4:0.5 D4 r:1/3 E4+G4:1@0.5", "F4"]}]})");
  ASSERT_EQ(song.tracks.size(), 1u);
  const Track& track = song.tracks[0];
  // Per pass: C4 0.5, D4 0.5 (the length carries over), rest 1/3, the chord 1, F4 1 (carried over).
  const double pass = 0.5 + 0.5 + 1.0 / 3 + 1 + 1;
  EXPECT_NEAR(track.lengthBeats, 2 * pass, 1e-12);
  EXPECT_NEAR(song.lengthBeats, 2 * pass, 1e-12);
  ASSERT_EQ(track.notes.size(), 8u);
  EXPECT_NEAR(track.notes[2].startBeat, 1.0 + 1.0 / 3, 1e-12);
  EXPECT_EQ(track.notes[2].frequencies.size(), 2u);
  EXPECT_DOUBLE_EQ(track.notes[2].velocity, 0.5);
  EXPECT_DOUBLE_EQ(track.notes[1].velocity, 1.0);
  EXPECT_NEAR(track.notes[3].beats, 1.0, 1e-12);
  EXPECT_NEAR(track.notes[4].startBeat, pass, 1e-12);
  EXPECT_EQ(track.instrument.wave, Waveform::Square);
  EXPECT_DOUBLE_EQ(track.instrument.duty, 0.25);
}

struct BadSong {
  const char* name;
  std::string json;
  std::vector<std::string> mentions;  // parts of the message: the place and the problem
};

TEST(SynthSongFile, BadFilesNameTheFileThePlaceAndTheProblem) {
  const std::string sine = R"({"wave": "sine"})";
  const std::vector<BadSong> cases = {
      {"broken JSON",
       "{\n  \"tempo\": 120,\n  \"tracks\": [\n}",
       {"test.json:4:1: not valid JSON", "unexpected '}'"}},
      {"unknown note",
       R"({"tracks": [{"name": "lead", "instrument": {}, "notes": "C4"},
          {"name": "bass", "instrument": {}, "notes": ["C2:2", "C2 H2:1"]}]})",
       {"tracks[1] \"bass\".notes[1]", "note 2 \"H2:1\"", "unknown note name \"H2\""}},
      {"unnamed track",
       oneTrack(sine, R"("C4 D4:x")"),
       {"tracks[0].notes", "note 2 \"D4:x\"", "length \"x\""}},
      {"zero length", oneTrack(sine, R"("C4:0")"), {"note 1 \"C4:0\"", "not a number of beats"}},
      {"velocity", oneTrack(sine, R"("C4:1@1.5")"), {"note 1", "velocity \"1.5\""}},
      {"rest with velocity", oneTrack(sine, R"("r:1@0.5")"), {"note 1", "a rest has no velocity"}},
      {"chord with a bad note",
       oneTrack(sine, R"("C4+X4")"),
       {"note 1 \"C4+X4\"", "unknown note name \"X4\""}},
      {"notes not text",
       oneTrack(sine, R"(["C4", 3])"),
       {"tracks[0].notes[1]", "expected a string of notes"}},
      {"no notes", oneTrack(sine, R"("  ")"), {"tracks[0].notes", "no notes or rests"}},
      {"misspelt key",
       R"({"tracks": [{"name": "lead", "instrument": {"envelope": {"atack": 0.1}}, "notes": "C4"}]})",
       {"tracks[0] \"lead\".instrument.envelope.atack", "unknown key", "attack"}},
      {"wrong type",
       R"({"tempo": "fast", "tracks": []})",
       {"test.json: tempo: ", "expected a number", "\"fast\""}},
      {"out of range", R"({"tempo": 1000, "tracks": []})", {"tempo", "1000 is out of range (20 to 400)"}},
      {"no tracks", R"({"tempo": 100})", {"missing \"tracks\""}},
      {"empty tracks", R"({"tracks": []})", {"tracks", "non-empty array"}},
      {"no instrument", R"({"tracks": [{"notes": "C4"}]})", {"tracks[0]", "missing \"instrument\""}},
      {"unknown wave",
       oneTrack(R"({"wave": "organ"})", R"("C4")"),
       {"instrument.wave", "unknown wave \"organ\""}},
      {"duty on a sine",
       oneTrack(R"({"wave": "sine", "duty": 0.3})", R"("C4")"),
       {"instrument.duty", "square"}},
      {"partials on noise",
       oneTrack(R"({"wave": "noise", "partials": [[1, 1]]})", R"("C4")"),
       {"instrument.partials", "noise"}},
      {"bad partial",
       oneTrack(R"({"partials": [[1, 1], [2]]})", R"("C4")"),
       {"instrument.partials[1]", "[ratio, gain]"}},
      {"tail on a loop",
       oneTrack(sine, R"("C4")", R"("loop": true, "tail": 1,)"),
       {"tail", "looping song has no tail"}},
      {"track longer than the song",
       oneTrack(sine, R"("C4:4")", R"("length": 2,)"),
       {"tracks[0]", "4 beats long", "length of 2 beats"}},
      {"far too long", oneTrack(sine, R"("C4:256")", R"("tempo": 20,)"), {"lasts 768 seconds"}},
      {"not an object", R"([1, 2])", {"test.json: expected an object"}},
  };
  for (const BadSong& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parse(c.json);
      ADD_FAILURE() << "parsed";
    } catch (const SongError& error) {
      EXPECT_THAT(error.what(), StartsWith("test.json:"));
      EXPECT_EQ(error.file(), "test.json");
      for (const std::string& part : c.mentions) EXPECT_THAT(error.what(), HasSubstr(part));
    }
  }
}

TEST(SynthSongFile, AFileThatCannotBeReadIsASongError) {
  const fs::path folder = fs::temp_directory_path();
  for (const fs::path& path : {folder / "synth-test-no-such-song.json", folder}) {
    SCOPED_TRACE(path.string());
    try {
      loadSong(path);
      ADD_FAILURE() << "loaded";
    } catch (const SongError& error) {
      EXPECT_EQ(error.file(), path.string());
    }
  }
}

TEST(SynthRender, ALengthIsExactlyTheSequence) {
  // 76 beats a minute: a beat is 34815.79 frames, so any rounding per note or per bar would show.
  const std::string notes = R"(["C4:1 E4:0.5 r:1/3 G4:2/3", "C5:1.5"])";
  const std::string slow = R"("tempo": 76, "loop": true,)";
  const std::string sine = R"({"envelope": {"release": 0.4}})";
  const Song song = parse(oneTrack(sine, notes, slow));
  const auto expected = static_cast<std::size_t>(std::lround(4.0 * 60.0 / 76.0 * kRate));
  EXPECT_EQ(Renderer(song).sequenceFrames(), expected);
  EXPECT_EQ(Renderer(song).render().frames(), expected);

  // Not looping: the sequence and the tail asked for, or by default until the release has died away.
  EXPECT_EQ(render(oneTrack(sine, notes, R"("tempo": 76, "tail": 0,)")).frames(), expected);
  EXPECT_EQ(render(oneTrack(sine, notes, R"("tempo": 76, "tail": 0.25,)")).frames(), expected + kRate / 4);
  EXPECT_EQ(render(oneTrack(sine, notes, R"("tempo": 76,)")).frames(),
            expected + static_cast<std::size_t>(0.4 * kRate));

  // A song's length in beats can be longer than its notes: a loop with a rest at the end.
  EXPECT_EQ(render(oneTrack(sine, R"("C4:1")", R"("loop": true, "length": 8,)")).frames(), 4u * kRate);
}

TEST(SynthRender, AStereoSongPansItsTracks) {
  const PcmAudio audio = render(R"({"tempo": 120, "loop": true, "tracks": [
      {"pan": -1, "instrument": {"volume": 0.5}, "notes": "A4:2"}]})");
  ASSERT_EQ(audio.channels, 2);
  double left = 0.0;
  double right = 0.0;
  for (std::size_t f = 0; f < audio.frames(); ++f) {
    left += std::abs(audio.samples[2 * f]);
    right += std::abs(audio.samples[2 * f + 1]);
  }
  EXPECT_GT(left, 0.0);
  EXPECT_EQ(right, 0.0);
}

TEST(SynthRender, ALoopIsTheSequencePlayedOverAndOver) {
  // Long releases and an echo ring past the end of the sequence. The loop must hold exactly what a
  // player looping it would hear once it is going: a pass from the middle of the same notes played on.
  const std::string tracks = R"(
      {"instrument": {"wave": "triangle", "volume": 0.4, "envelope": {"attack": 0.05, "release": 0.8}},
       "echo": {"beats": 0.75, "feedback": 0.4, "mix": 0.4}, "notes": "C4:1 E4 G4 C5:0.5 B4"},
      {"instrument": {"wave": "saw", "volume": 0.2, "lowpass": {"cutoff": 900}, "envelope": {"release": 0.5}},
       "notes": "r:2 C3:2"})";
  const PcmAudio loop = render(R"({"tempo": 120, "channels": 1, "loop": true, "tracks": [)" + tracks + "]}");
  // Echoes ring on for over a pass, so the pass compared is the third of four, with two before it.
  std::string played = R"({"tempo": 120, "channels": 1, "tail": 0, "tracks": [)" + tracks + "]}";
  for (std::size_t at = played.find("\"notes\""); at != std::string::npos;
       at = played.find("\"notes\"", at + 20)) {
    played.insert(at, R"("repeat": 4, )");
  }
  const PcmAudio four = render(played);
  const std::size_t frames = loop.frames();
  ASSERT_EQ(frames, 2u * kRate);
  ASSERT_EQ(four.frames(), 4 * frames);
  int worst = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    worst = std::max(worst, std::abs(loop.samples[f] - four.samples[2 * frames + f]));
  }
  EXPECT_LE(worst, 4) << "largest difference, in 16-bit steps";

  // And so its end runs into its start like any two neighbouring samples.
  const AudioStats stats = measure(loop);
  EXPECT_GT(stats.firstSample, 0.01);  // the seam really carries sound across
  EXPECT_LE(stats.seamStep, stats.maxStep);
}

TEST(SynthRender, NothingClipsWhateverTheGain) {
  RenderInfo info;
  const PcmAudio audio =
      render(oneTrack(R"({"wave": "square", "volume": 1})", R"("C3+E3+G3+C4:4")", R"("gain": 4,)"), &info);
  EXPECT_GT(info.peakBeforeLimiter, 2.0);  // the limiter really had work to do
  EXPECT_GT(info.limitedSamples, 0u);
  const AudioStats stats = measure(audio);
  EXPECT_EQ(stats.clipped, 0u);
  EXPECT_LT(stats.peak, 0.98);
  EXPECT_GT(stats.peak, 0.9);
}

TEST(SynthRender, TheLimiterLeavesQuietSamplesAloneAndBendsLoudOnesSmoothly) {
  for (const float x : {0.0f, 0.1f, -0.5f, SoftLimiter::kThreshold, -SoftLimiter::kThreshold}) {
    EXPECT_EQ(SoftLimiter::apply(x), x);
  }
  float previous = SoftLimiter::apply(0.0f);
  for (float x = 0.001f; x < 20.0f; x += 0.001f) {
    const float y = SoftLimiter::apply(x);
    ASSERT_GE(y, previous) << x;
    ASSERT_LE(y - previous, 0.0011f) << x;  // never steeper than straight through: no edge at the knee
    ASSERT_LT(y, 0.98f) << x;
    ASSERT_EQ(SoftLimiter::apply(-x), -y) << x;
    previous = y;
  }
}

TEST(SynthRender, EachWaveSoundsAtTheNotesPitch) {
  const struct {
    const char* wave;
    const char* note;
    double hertz;
  } cases[] = {
      {"sine", "A4", 440.0},      {"sine", "C4", 261.6256}, {"triangle", "A3", 220.0},
      {"square", "E4", 329.6276}, {"saw", "A2", 110.0},     {"sine", "A6", 1760.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wave) + " " + c.note);
    const PcmAudio audio = render(oneTrack(R"({"wave": ")" + std::string(c.wave) + R"(", "volume": 0.5})",
                                           "\"" + std::string(c.note) + ":2\"", R"("tail": 0,)"));
    EXPECT_NEAR(zeroCrossingFrequency(audio), c.hertz, 1.0);
  }
}

TEST(SynthRender, ASweepSlidesThePitch) {
  // An octave up over the first half second, then held: 440 / ln 2 cycles a second on average while
  // it slides, 880 after.
  const PcmAudio slide =
      render(oneTrack(R"({"sweep": {"semitones": 12, "seconds": 0.5}})", R"("A4:2")", R"("tail": 0,)"));
  EXPECT_NEAR(zeroCrossingFrequency(slide), 0.5 * 440.0 / std::log(2.0) + 0.5 * 880.0, 5.0);
}

TEST(SynthRender, NoDcOffsetFromAnUnevenSquare) {
  const PcmAudio audio =
      render(oneTrack(R"({"wave": "square", "duty": 0.1, "volume": 0.3})", R"("C3:4")", R"("loop": true,)"));
  EXPECT_LT(std::fabs(measure(audio).dc), 1e-3);
}

TEST(SynthRender, NotesStartWithoutAClick) {
  // Two unison copies start at unrelated phases, so the wave is well away from zero when the note
  // starts: only the attack keeps that from being a jump. No step may be bigger than the wave's own
  // steepest plus the attack's shortest ramp.
  const PcmAudio audio =
      render(oneTrack(R"({"unison": {"voices": 2, "cents": 0}, "envelope": {"attack": 0}})",
                      R"("r:0.25 A3:0.5")", R"("tail": 0,)"));
  const AudioStats stats = measure(audio);
  // Attacks are never shorter than 2 ms.
  const double steepest = stats.peak * (2.0 * std::numbers::pi * 220.0 / kRate + 1.0 / (0.002 * kRate));
  EXPECT_LE(stats.maxStep, steepest * 1.1);
  EXPECT_EQ(audio.samples[kRate / 8], 0);  // the note's first sample
  EXPECT_EQ(audio.samples.front(), 0);
  EXPECT_EQ(audio.samples.back(), 0);
}

TEST(SynthRender, TheEnvelopeNeverJumps) {
  // Released halfway up the attack: the release starts from where the level is, and lands on zero.
  Envelope shape{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.05};
  Adsr envelope(shape, kRate);
  float previous = 0.0f;
  float largest = 0.0f;
  for (int i = 0; i < kRate / 4; ++i) {
    if (i == kRate / 20) envelope.release();
    const float level = envelope.next();
    largest = std::max(largest, std::fabs(level - previous));
    previous = level;
  }
  EXPECT_EQ(previous, 0.0f);
  EXPECT_TRUE(envelope.silent());
  EXPECT_LT(largest, 0.5f / (0.05f * kRate) * 5.1f);  // the release's steepest, its start
}

TEST(SynthRender, TheSameSongRendersTheSameSamples) {
  const std::string noisy = oneTrack(R"({"wave": "noise", "unison": {"voices": 3}})", R"("C4:1 D4")");
  EXPECT_EQ(render(noisy).samples, render(noisy).samples);
  const std::string reseeded =
      oneTrack(R"({"wave": "noise", "unison": {"voices": 3}})", R"("C4:1 D4")", R"("seed": 2,)");
  EXPECT_NE(render(noisy).samples, render(reseeded).samples);
}

TEST(SynthWav, TheHeaderDescribesTheSamples) {
  PcmAudio audio;
  audio.channels = 2;
  audio.samples = {0, 1, -1, 32767, -32767, 12345, -32768, 7};
  const std::vector<std::uint8_t> bytes = encodeWav(audio);
  ASSERT_EQ(bytes.size(), 44u + 16u);
  auto text = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
  auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
  EXPECT_EQ(text(0), "RIFF");
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(text(8), "WAVE");
  EXPECT_EQ(text(12), "fmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 2);
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(28), 44100u * 4);  // bytes per second
  EXPECT_EQ(u16(32), 4);           // bytes per frame
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(text(36), "data");
  EXPECT_EQ(u32(40), 16u);
  EXPECT_EQ(u16(42 + 2 * 4), 32767);  // little-endian samples
  EXPECT_DOUBLE_EQ(u32(40) / static_cast<double>(u32(28)), audio.seconds());

  const PcmAudio back = decodeWav(bytes);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.sampleRate, 44100);
  EXPECT_EQ(back.samples, audio.samples);
}

TEST(SynthWav, BrokenFilesAreRefused) {
  PcmAudio audio;
  audio.samples = {1, 2, 3, 4};
  const std::vector<std::uint8_t> good = encodeWav(audio);
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 2);
  std::vector<std::uint8_t> eightBit = good;
  eightBit[34] = 8;
  std::vector<std::uint8_t> notRiff = good;
  notRiff[0] = 'X';
  for (const auto& bytes :
       {cut, eightBit, notRiff, std::vector<std::uint8_t>(good.begin(), good.begin() + 20)}) {
    EXPECT_THROW(decodeWav(bytes), std::runtime_error);
  }
}

TEST(SynthWav, AFileWrittenReadsBackAndAFailedWriteLeavesNothing) {
  const sg::testing::ScratchFolder scratch("synth-test");
  const fs::path& folder = scratch.path();
  PcmAudio audio;
  audio.samples = {5, -5, 300};
  writeWav(folder / "a.wav", audio);
  EXPECT_EQ(readWav(folder / "a.wav").samples, audio.samples);
  EXPECT_FALSE(fs::exists(folder / "a.wav.tmp"));

  EXPECT_THROW(writeWav(folder / "missing" / "b.wav", audio), std::runtime_error);
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_THROW(readWav(folder / "none.wav"), std::runtime_error);
}

// The songs the game ships, each with the length its place in the game wants.
struct ShippedSong {
  const char* name;
  bool loop;
  double minSeconds;
  double maxSeconds;
};

constexpr ShippedSong kShipped[] = {
    {"gate_intro", false, 3.0, 4.0}, {"gate_music", true, 16.0, 32.0}, {"home_music", true, 16.0, 32.0},
    {"heaven", false, 0.3, 1.0},     {"hell", false, 0.3, 1.0},        {"satan", false, 0.8, 1.3},
    {"reward", false, 1.0, 1.5},     {"click", false, 0.01, 0.15},     {"purchase", false, 0.5, 1.2},
};

TEST(SynthSongs, EveryShippedSongIsCleanAndTheBuildRenderedIt) {
  const fs::path songs = fs::path(SOULGATE_SOURCE_DIR) / "assets" / "music";
  // The build renders each song to a WAV beside the assets, which it then encodes for the game.
  const fs::path built = fs::path(SOULGATE_TEST_ASSETS).parent_path() / "rendered-audio";
  for (const ShippedSong& shipped : kShipped) {
    SCOPED_TRACE(shipped.name);
    const Song song = loadSong(songs / (std::string(shipped.name) + ".json"));
    EXPECT_EQ(song.loop, shipped.loop);
    RenderInfo info;
    const PcmAudio audio = Renderer(song).render(&info);
    const AudioStats stats = measure(audio);
    EXPECT_GE(stats.seconds, shipped.minSeconds);
    EXPECT_LE(stats.seconds, shipped.maxSeconds);
    EXPECT_EQ(info.limitedSamples, 0u) << "peak before the limiter " << info.peakBeforeLimiter;
    EXPECT_GT(stats.peak, 0.2);  // audible
    EXPECT_LT(std::fabs(stats.dc), 1e-3);
    if (shipped.loop) {
      EXPECT_LE(stats.seamStep, stats.maxStep);
    } else {
      EXPECT_EQ(stats.firstSample, 0.0);
      EXPECT_EQ(stats.lastSample, 0.0);
    }

    // What the build rendered is this song, rendered the same way.
    const PcmAudio file = readWav(built / (std::string(shipped.name) + ".wav"));
    EXPECT_EQ(file.channels, audio.channels);
    ASSERT_EQ(file.samples.size(), audio.samples.size());
    int worst = 0;
    for (std::size_t i = 0; i < file.samples.size(); ++i) {
      worst = std::max(worst, std::abs(file.samples[i] - audio.samples[i]));
    }
    EXPECT_LE(worst, 1);
  }
}

}  // namespace
}  // namespace sg::synth
