#pragma once
// What a song file describes, once read and checked by SongParser: plain values, all in seconds, Hz,
// beats and linear gains, ready for the Renderer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sg::synth {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One extra copy of the waveform at `ratio` times the note's frequency. A partial with a decay fades
// on its own (gain falls by 1/e every `decay` seconds), which is what makes a bell sound like a bell.
struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 0.0;  // seconds; 0 keeps the partial for the whole note
};

struct Envelope {
  double attack = 0.01;  // seconds from silence to full level
  double decay = 0.1;    // seconds from full level to the sustain level
  double sustain = 0.8;  // level held while the note is down, 0 to 1
  double release = 0.2;  // seconds from the note's end to silence
};

struct LowPass {
  bool enabled = false;
  double cutoff = 20000.0;  // Hz, or a multiple of the note's frequency when keytrack is set
  bool keytrack = false;
  double resonance = 0.707;  // Q; 0.707 is flat, higher rings at the cutoff
  double envelope = 0.0;     // the envelope opens the cutoff to cutoff * (1 + envelope) at full level
};

struct Vibrato {
  double rate = 0.0;   // Hz
  double depth = 0.0;  // semitones either way
  double delay = 0.0;  // seconds over which the depth fades in from zero
};

struct Tremolo {
  double rate = 0.0;   // Hz
  double depth = 0.0;  // 0 to 1: how far the level dips
};

// A pitch slide from the note's own pitch, linear in semitones, over `seconds`, then held.
struct Sweep {
  double semitones = 0.0;
  double seconds = 0.0;
};

// Several copies of the oscillator spread over `cents`, for a wider, warmer sound.
struct Unison {
  int voices = 1;
  double cents = 0.0;
};

struct Instrument {
  Waveform wave = Waveform::Sine;
  double duty = 0.5;  // square wave only: the fraction of the cycle spent high
  double volume = 0.5;
  Envelope envelope;
  std::vector<Partial> partials{Partial{}};
  Unison unison;
  LowPass lowpass;
  Vibrato vibrato;
  Tremolo tremolo;
  Sweep sweep;
};

// A feedback echo on a whole track; each repeat is `feedback` times the one before, a little darker.
struct Echo {
  double beats = 0.0;  // delay; 0 means no echo
  double feedback = 0.0;
  double mix = 0.0;   // level of the first repeat
  double damp = 0.0;  // 0 to 1: how much each repeat loses its highs
};

// One note or chord. Rests are not stored: they only move the next note's start.
struct Note {
  double startBeat = 0.0;
  double beats = 1.0;
  double velocity = 1.0;
  std::vector<double> frequencies;  // one per note of the chord, Hz
};

struct Track {
  std::string name;
  Instrument instrument;
  double pan = 0.0;   // -1 left to 1 right
  double gate = 1.0;  // fraction of each note's length that it is held before its release
  Echo echo;
  std::vector<Note> notes;
  double lengthBeats = 0.0;  // the track's notes and rests, repeats included
};

struct Song {
  double tempo = 120.0;  // beats per minute
  int channels = 2;
  bool loop = false;
  double gain = 0.8;
  std::optional<double> tail;  // seconds after the sequence (not for loops); unset: until all is silent
  std::uint32_t seed = 1;
  double lengthBeats = 0.0;
  std::vector<Track> tracks;
};

}  // namespace sg::synth
