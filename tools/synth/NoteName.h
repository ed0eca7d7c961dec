#pragma once
// Note names as the song files write them: a letter A to G, an optional sharp (#) or flat (b), and an
// octave 0 to 8 ("C4" is middle C, "F#3", "Bb2"). Equal temperament with A4 = 440 Hz.
#include <optional>
#include <string_view>

namespace sg::synth {

// The MIDI number of the note (C4 = 60, A4 = 69), or nothing when the text is not a note name.
std::optional<int> noteNumber(std::string_view name);

// The note's frequency in Hz, or nothing when the text is not a note name.
std::optional<double> noteFrequency(std::string_view name);

}  // namespace sg::synth
