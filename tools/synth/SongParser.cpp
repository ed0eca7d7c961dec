/*
 * Turns the JSON text of a song into a checked Song, or throws a SongError that says where the
 * problem is. loadSong reads the file and calls parse, which reads the song's own settings and
 * goes down through parseTrack to the instrument, echo and notes. Each level wraps its object in
 * an ObjectReader, asks for every key it knows and calls finish() last, because finish() rejects
 * keys that were not asked for. Lengths flow back up: parseNotes sets each track's length, and
 * parse derives the song's from them.
 */
#include "synth/SongParser.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "synth/NoteName.h"
#include "synth/ObjectReader.h"
#include "synth/SongError.h"

namespace sg::synth {

namespace {

// Whatever a song asks for, it stays within what a game sound needs, so a typo cannot ask the build
// for hours of audio.
constexpr double kMaxSeconds = 600.0;
// The message for a bad length in parseToken spells out this 256, so the two have to change
// together.
constexpr double kMaxNoteBeats = 256.0;

// One word of a notes string. The velocity stays unset when the word gives none, which lets
// parseToken refuse one on a rest and parseNotes fall back to full level.
struct Token {
  std::vector<double> frequencies;  // empty for a rest
  double beats = 0.0;
  std::optional<double> velocity;
};

// A number that is the whole of `text`, nothing before or after it.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "1x".
  // It also takes no leading space or plus sign.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1", "0.5" or "1/3", above zero.
std::optional<double> parseBeats(std::string_view text) {
  const std::size_t slash = text.find('/');
  std::optional<double> value;
  if (slash == std::string_view::npos) {
    value = parseNumber(text);
  } else {
    const auto top = parseNumber(text.substr(0, slash));
    const auto bottom = parseNumber(text.substr(slash + 1));
    // A bottom of zero leaves value unset and so fails below. In "1/2/4" the bottom is "2/4",
    // which is not a number, so that fails too.
    if (top && bottom && *bottom > 0.0) value = *top / *bottom;
  }
  // Written as a negated range so that a NaN, which from_chars can read, is refused as well: every
  // comparison with it is false.
  if (!value || !(*value > 0.0 && *value <= kMaxNoteBeats)) return std::nullopt;
  return value;
}

// One note token: PITCH[:BEATS][@VELOCITY], PITCH being "r" (rest) or note names joined by "+".
// Throws a plain message; the caller adds where it was.
Token parseToken(std::string_view text, double previousBeats) {
  Token token;
  token.beats = previousBeats;
  std::string_view pitch = text;
  const std::size_t at = pitch.find('@');
  if (at != std::string_view::npos) {
    const std::string_view velocity = pitch.substr(at + 1);
    pitch = pitch.substr(0, at);
    const std::optional<double> value = parseNumber(velocity);
    if (!value || !(*value > 0.0 && *value <= 1.0)) {
      throw std::invalid_argument("velocity \"" + std::string(velocity) +
                                  "\" is not a number above 0 up to 1");
    }
    token.velocity = value;
  }
  const std::size_t colon = pitch.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view beats = pitch.substr(colon + 1);
    pitch = pitch.substr(0, colon);
    const std::optional<double> value = parseBeats(beats);
    if (!value) {
      throw std::invalid_argument("length \"" + std::string(beats) +
                                  "\" is not a number of beats (such as 1, 0.5 or 1/3) above 0 up to 256");
    }
    token.beats = *value;
  }
  // Tested after the suffixes are gone, so "r:2" is a rest of two beats. Inside a chord, "r" is
  // looked up as a note name like any other.
  if (pitch == "r") {
    if (token.velocity) throw std::invalid_argument("a rest has no velocity");
    return token;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = pitch.find('+', start);
    // For "C4+E4" the first name is characters 0 to 1 and the next starts at 3. Without a further
    // plus the count is npos, which takes the rest of the text.
    const std::string_view name = pitch.substr(start, plus == std::string_view::npos ? plus : plus - start);
    const std::optional<double> frequency = noteFrequency(name);
    if (!frequency) {
      throw std::invalid_argument("unknown note name \"" + std::string(name) +
                                  "\" (expected a letter A to G, an optional # or b, and an octave 0 to 8, "
                                  "such as C4 or F#3; or r for a rest)");
    }
    token.frequencies.push_back(*frequency);
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return token;
}

Waveform parseWaveform(ObjectReader& reader) {
  const std::string name = reader.text("wave", "sine");
  if (name == "sine") return Waveform::Sine;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "square") return Waveform::Square;
  if (name == "saw") return Waveform::Saw;
  if (name == "noise") return Waveform::Noise;
  // fail() never returns, so this path needs no return value.
  reader.fail("wave", "unknown wave \"" + name + "\" (expected sine, triangle, square, saw or noise)");
}

std::vector<Partial> parsePartials(const nlohmann::json& value, const ObjectReader& reader) {
  if (!value.is_array() || value.empty()) {
    reader.fail("partials", "expected a non-empty array of [ratio, gain] or [ratio, gain, decay seconds]");
  }
  std::vector<Partial> partials;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& item = value[i];
    const std::string key = "partials[" + std::to_string(i) + "]";
    // The shape is settled before any get<double>(), which would throw the library's own error for
    // a value that is not a number, without the song's path.
    const bool shaped = item.is_array() && (item.size() == 2 || item.size() == 3) &&
                        std::all_of(item.begin(), item.end(), [](const auto& v) { return v.is_number(); });
    if (!shaped) reader.fail(key, "expected [ratio, gain] or [ratio, gain, decay seconds] of numbers");
    Partial partial{item[0].get<double>(), item[1].get<double>(),
                    item.size() == 3 ? item[2].get<double>() : 0.0};
    if (!(partial.ratio >= 0.25 && partial.ratio <= 32.0)) reader.fail(key, "ratio must be 0.25 to 32");
    if (!(partial.gain >= 0.0 && partial.gain <= 1.0)) reader.fail(key, "gain must be 0 to 1");
    if (!(partial.decay >= 0.0 && partial.decay <= 30.0)) reader.fail(key, "decay must be 0 to 30 seconds");
    partials.push_back(partial);
  }
  return partials;
}

// The line and column of a byte offset, both counted from 1.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
  // The end of the text is itself a valid place, for input that breaks off too early. Columns
  // count bytes, so a character of several bytes counts more than once. In "{\n  x", offset 4 is
  // the x, at 2:3.
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

SongParser::SongParser(std::string file) : file_(std::move(file)) {}

Song SongParser::parse(std::string_view text) const {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // The library's message repeats the position in its own words; keep only what went wrong.
    std::string problem = error.what();
    // The text wanted follows the first ": " after the column number. When there is no "column "
    // the search starts at the front, and without any ": " the message is kept whole.
    const std::size_t column = problem.find("column ");
    const std::size_t colon = problem.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos) problem = problem.substr(colon + 2);
    // The library counts bytes from 1 while lineAndColumn takes an offset from 0; the test keeps 0
    // from wrapping round to a huge number.
    throw SongError(file_, lineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1),
                    "not valid JSON: " + problem);
  }

  // The reader only refers to root, so root has to stay alive and unchanged while it is in use.
  ObjectReader reader(root, file_, "");
  Song song;
  song.tempo = reader.number("tempo", song.tempo, 20.0, 400.0);
  song.channels = reader.integer("channels", song.channels, 1, 2);
  song.loop = reader.boolean("loop", song.loop);
  song.gain = reader.number("gain", song.gain, 0.0, 4.0);
  // The lower bound of 0 keeps the cast from changing the value, and the upper one is the most an
  // int can carry.
  song.seed = static_cast<std::uint32_t>(reader.integer("seed", 1, 0, std::numeric_limits<int>::max()));
  song.tail = reader.optionalNumber("tail", 0.0, 30.0);
  if (song.tail && song.loop)
    reader.fail("tail", "a looping song has no tail: it ends where it starts again");
  const std::optional<double> length = reader.optionalNumber("length", 1.0 / 64.0, 4096.0);

  const nlohmann::json& tracks = reader.require("tracks");
  if (!tracks.is_array() || tracks.empty()) reader.fail("tracks", "expected a non-empty array of tracks");
  for (std::size_t i = 0; i < tracks.size(); ++i) song.tracks.push_back(parseTrack(tracks[i], i));
  reader.finish();

  for (std::size_t i = 0; i < song.tracks.size(); ++i) {
    const Track& track = song.tracks[i];
    // The small slack allows for rounding, as adding up lengths such as 1/3 can land just above
    // the exact total.
    if (length && track.lengthBeats > *length + 1e-9) {
      std::ostringstream problem;
      problem << "the track is " << track.lengthBeats << " beats long, longer than the song's length of "
              << *length << " beats";
      throw SongError(file_, "tracks[" + std::to_string(i) + "] \"" + track.name + "\"", problem.str());
    }
    song.lengthBeats = std::max(song.lengthBeats, track.lengthBeats);
  }
  // A set length wins over the longest track, which adds silence: tracks of 14 beats with a length
  // of 16 leave two empty beats before the end or the loop point.
  if (length) song.lengthBeats = *length;
  if (song.lengthBeats <= 0.0)
    reader.fail("tracks", "the song has no length: its tracks hold no notes or rests");
  // Only a set tail counts here. At 120 beats per minute, 1200 beats take exactly 600 seconds and
  // pass, while 1202 take 601 and fail.
  const double seconds = song.lengthBeats * 60.0 / song.tempo + song.tail.value_or(0.0);
  if (seconds > kMaxSeconds) {
    reader.fail("tracks", "the song lasts " + std::to_string(static_cast<int>(seconds)) +
                              " seconds; at most 600 are allowed");
  }
  return song;
}

Track SongParser::parseTrack(const nlohmann::json& value, std::size_t index) const {
  Track track;
  track.name = "track " + std::to_string(index + 1);
  std::string where = "tracks[" + std::to_string(index) + "]";
  // The name is looked up ahead of the reader so that errors about this track can show it. The
  // order of the tests matters: indexing a const object by a key it does not hold is not allowed.
  if (value.is_object() && value.contains("name") && value["name"].is_string()) {
    track.name = value["name"].get<std::string>();
    where += " \"" + track.name + "\"";
  }
  ObjectReader reader(value, file_, where);
  // The result is not needed. Asking marks the key as known, so finish() accepts it.
  reader.text("name", "");
  track.pan = reader.number("pan", track.pan, -1.0, 1.0);
  track.gate = reader.number("gate", track.gate, 0.05, 1.0);
  const int repeat = reader.integer("repeat", 1, 1, 256);
  std::optional<ObjectReader> instrument = reader.object("instrument");
  // Used for its error alone: it throws when the key is absent, so the dereference below always
  // has a reader.
  if (!instrument) reader.require("instrument");
  track.instrument = parseInstrument(*instrument);
  if (std::optional<ObjectReader> echo = reader.object("echo")) track.echo = parseEcho(*echo);
  parseNotes(reader.require("notes"), reader.pathOf("notes"), repeat, track);
  reader.finish();
  return track;
}

Instrument SongParser::parseInstrument(ObjectReader& reader) const {
  Instrument instrument;
  instrument.wave = parseWaveform(reader);
  // Checked before the value is read, so a duty on another waveform is an error even when it
  // equals the default.
  if (reader.find("duty") && instrument.wave != Waveform::Square) {
    reader.fail("duty", "only the square wave has a duty");
  }
  instrument.duty = reader.number("duty", instrument.duty, 0.05, 0.95);
  instrument.volume = reader.number("volume", instrument.volume, 0.0, 1.0);

  if (std::optional<ObjectReader> envelope = reader.object("envelope")) {
    // The struct's defaults serve as fallbacks, so a song may set just the release and keep the
    // other three.
    Envelope& e = instrument.envelope;
    e.attack = envelope->number("attack", e.attack, 0.0, 10.0);
    e.decay = envelope->number("decay", e.decay, 0.0, 10.0);
    e.sustain = envelope->number("sustain", e.sustain, 0.0, 1.0);
    e.release = envelope->number("release", e.release, 0.0, 10.0);
    envelope->finish();
  }
  if (const nlohmann::json* partials = reader.find("partials")) {
    if (instrument.wave == Waveform::Noise) reader.fail("partials", "noise has no pitch to take partials of");
    instrument.partials = parsePartials(*partials, reader);
  }
  if (std::optional<ObjectReader> unison = reader.object("unison")) {
    // An empty unison object already means two voices 8 cents wide, while leaving the key out
    // keeps the single voice. The other optional effects below work the same way: naming one turns
    // it on with audible defaults.
    instrument.unison.voices = unison->integer("voices", 2, 1, 8);
    instrument.unison.cents = unison->number("cents", 8.0, 0.0, 100.0);
    unison->finish();
  }
  if (std::optional<ObjectReader> lowpass = reader.object("lowpass")) {
    LowPass& l = instrument.lowpass;
    l.enabled = true;
    l.keytrack = lowpass->boolean("keytrack", false);
    // keytrack has to be read first, as it decides the unit of the cutoff. With it the default of
    // 4 is a multiple, so a 440 Hz note gets 1760 Hz; without it the number is in Hz.
    if (l.keytrack) {
      l.cutoff = lowpass->number("cutoff", 4.0, 0.25, 64.0);
    } else {
      l.cutoff = lowpass->number("cutoff", 2000.0, 20.0, 20000.0);
    }
    l.resonance = lowpass->number("resonance", l.resonance, 0.5, 10.0);
    l.envelope = lowpass->number("envelope", l.envelope, 0.0, 32.0);
    lowpass->finish();
  }
  if (std::optional<ObjectReader> vibrato = reader.object("vibrato")) {
    Vibrato& v = instrument.vibrato;
    v.rate = vibrato->number("rate", 5.0, 0.0, 20.0);
    v.depth = vibrato->number("depth", 0.1, 0.0, 12.0);
    v.delay = vibrato->number("delay", 0.0, 0.0, 10.0);
    vibrato->finish();
  }
  if (std::optional<ObjectReader> tremolo = reader.object("tremolo")) {
    instrument.tremolo.rate = tremolo->number("rate", 5.0, 0.0, 30.0);
    instrument.tremolo.depth = tremolo->number("depth", 0.3, 0.0, 1.0);
    tremolo->finish();
  }
  if (std::optional<ObjectReader> sweep = reader.object("sweep")) {
    // number() would accept a missing key and use its fallback, so a sweep without its size has to
    // be refused here.
    sweep->require("semitones");
    instrument.sweep.semitones = sweep->number("semitones", 0.0, -48.0, 48.0);
    // The minimum is above zero, so a sweep that was asked for always has a length.
    instrument.sweep.seconds = sweep->number("seconds", 0.1, 0.001, 30.0);
    sweep->finish();
  }
  reader.finish();
  return instrument;
}

Echo SongParser::parseEcho(ObjectReader& reader) const {
  Echo echo;
  reader.require("beats");
  // The range starts at 1/64 because a delay of 0 stands for no echo, and a song gets that by
  // leaving the object out.
  echo.beats = reader.number("beats", 0.0, 1.0 / 64.0, 16.0);
  echo.feedback = reader.number("feedback", 0.3, 0.0, 0.9);
  echo.mix = reader.number("mix", 0.3, 0.0, 1.0);
  echo.damp = reader.number("damp", 0.3, 0.0, 0.95);
  reader.finish();
  return echo;
}

void SongParser::parseNotes(const nlohmann::json& notes, const std::string& where, int repeat,
                            Track& track) const {
  const bool oneString = notes.is_string();
  if (!oneString && !notes.is_array()) {
    throw SongError(file_, where,
                    "expected a string of notes or an array of them, got " + ObjectReader::describe(notes));
  }
  // Both live outside the bar loop, so time and the last length carry over from bar to bar. The
  // bars "C4:0.5 E4" and "G4" start notes at 0, 0.5 and 1 and last 1.5 beats in all. A first note
  // without a length gets one beat.
  double beat = 0.0;
  double beats = 1.0;
  std::vector<Note> once;
  const std::size_t bars = oneString ? 1 : notes.size();
  for (std::size_t bar = 0; bar < bars; ++bar) {
    const nlohmann::json& text = oneString ? notes : notes[bar];
    const std::string barWhere = oneString ? where : where + "[" + std::to_string(bar) + "]";
    if (!text.is_string()) {
      throw SongError(file_, barWhere, "expected a string of notes, got " + ObjectReader::describe(text));
    }
    std::istringstream words(text.get<std::string>());
    std::string word;
    // The count starts again in each bar, matching the bar index in the error's path, and includes
    // rests.
    for (int number = 1; words >> word; ++number) {
      Token token;
      try {
        token = parseToken(word, beats);
      } catch (const std::invalid_argument& problem) {
        throw SongError(file_, barWhere,
                        "note " + std::to_string(number) + " \"" + word + "\": " + problem.what());
      }
      // A rest passes its length on too: in "r:2 C4" the note lasts two beats. Velocity does not
      // carry over.
      beats = token.beats;
      if (!token.frequencies.empty()) {
        once.push_back(Note{beat, token.beats, token.velocity.value_or(1.0), std::move(token.frequencies)});
      }
      beat += token.beats;
    }
  }
  // Every token is longer than zero, so this is reached only when no string held a word. A track
  // of rests alone passes.
  if (beat <= 0.0) throw SongError(file_, where, "no notes or rests");
  for (int pass = 0; pass < repeat; ++pass) {
    // Copies each note, since the next pass needs the list intact. With 4 beats and repeat 3 the
    // copies start at 0, 4 and 8, and the track is 12 beats long.
    for (Note note : once) {
      note.startBeat += pass * beat;
      track.notes.push_back(std::move(note));
    }
  }
  track.lengthBeats = beat * repeat;
}

Song loadSong(const std::filesystem::path& path) {
  std::error_code error;
  // On some systems a folder opens like a file and fails only when read, so it is caught first.
  // With the error code the call does not throw, and a missing path goes on to the open below.
  if (std::filesystem::is_directory(path, error))
    throw SongError(path.string(), "", "is a folder, not a song file");
  // Binary mode keeps line ends as they are, so the parser's byte offsets match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SongError(path.string(), "", "cannot be opened");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw SongError(path.string(), "", "cannot be read");
  return SongParser(path.string()).parse(text);
}

}  // namespace sg::synth
