/*
 * Parses a name strictly from left to right into a semitone number, from which the frequency
 * follows.
 */
#include "synth/NoteName.h"

#include <cmath>

namespace sg::synth {

std::optional<int> noteNumber(std::string_view name) {
  // Semitones above C of the natural notes A to G.
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};
  if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kNatural[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  // Exactly one character must remain. For "C#" the length test fails first, so nothing past the
  // end is read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
  const int octave = name[at] - '0';
  // "Bb2" gives 12 * 3 + 10 = 46. "Cb4" gives 59, the same as "B3", because the octave belongs to
  // the letter.
  return 12 * (octave + 1) + semitone;
}

std::optional<double> noteFrequency(std::string_view name) {
  const std::optional<int> number = noteNumber(name);
  if (!number) return std::nullopt;
  return 440.0 * std::exp2((*number - 69) / 12.0);
}

}  // namespace sg::synth
