#pragma once
// A sine looked up in a table instead of computed: the voices need millions of them per song and the
// build renders every song, so this keeps rendering fast. Linear interpolation over 4096 points is
// accurate to better than -120 dB, far below 16-bit resolution.
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace sg::synth {

class SineTable {
 public:
  static constexpr std::size_t kSize = 4096;

  // sin(2 pi phase) for a phase in cycles; any value, wrapped to [0, 1).
  static float at(double phase) { return atWrapped(phase - std::floor(phase)); }

  // The same for a phase already in [0, 1), as an oscillator keeps it.
  static float atWrapped(double phase) {
    static const SineTable table;
    const double position = phase * kSize;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return table.values_[index] + fraction * (table.values_[index + 1] - table.values_[index]);
  }

 private:
  SineTable() {
    for (std::size_t i = 0; i <= kSize; ++i) {
      values_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSize));
    }
  }

  std::array<float, kSize + 1> values_{};
};

}  // namespace sg::synth
