#include "Random.h"

#include <cmath>
#include <random>

#include "StaticState.h"

namespace sg {
namespace {

// The seed of a fresh run before the game seeds from the clock or from --seed; resetAll returns to it so
// tests see the same draws every time.
constexpr std::uint32_t kDefaultSeed = 0;

// Float draws pick one of 2^24 + 1 evenly spaced points from min to max, both ends included.
constexpr std::uint32_t kFloatSteps = 1u << 24;

std::mt19937& generator() {
  static std::mt19937* instance = [] {
    auto* g = new std::mt19937(kDefaultSeed);
    StaticState::add([g] { g->seed(kDefaultSeed); });
    return g;
  }();
  return *instance;
}

// Uniform in [0, bound), bound > 0. Written out rather than std::uniform_int_distribution, whose
// mapping differs between standard libraries, so a seed gives the same run on every build.
std::uint32_t below(std::uint32_t bound) {
  // Draws under 2^32 mod bound are rejected so every result is equally likely.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t x = static_cast<std::uint32_t>(generator()());
    if (x >= threshold) return x % bound;
  }
}

// NaN counts as 0.
float clamp01(float x) { return x > 0.f ? (x < 1.f ? x : 1.f) : 0.f; }

}  // namespace

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(below(span)));
}

float Random::range(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;  // empty, reversed or NaN
  const std::uint32_t step = below(kFloatSteps + 1);
  if (step == kFloatSteps) return maxInclusive;
  const double t = static_cast<double>(step) / kFloatSteps;
  const double lo = minInclusive;
  const auto x = static_cast<float>(lo + (static_cast<double>(maxInclusive) - lo) * t);
  // Rounding to float must not step outside the bounds.
  return x < minInclusive ? minInclusive : (x > maxInclusive ? maxInclusive : x);
}

float Random::value() { return range(0.f, 1.f); }

void Random::seed(int seed) { generator().seed(static_cast<std::uint32_t>(seed)); }

glm::vec4 Random::colorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                           float valueMin, float valueMax) {
  const float h = range(hueMin, hueMax);
  const float s = range(saturationMin, saturationMax);
  const float v = range(valueMin, valueMax);
  return glm::vec4(hsvToRgb(h, s, v), 1.f);
}

glm::vec3 hsvToRgb(float h, float s, float v) {
  if (!std::isfinite(h)) h = 0.f;
  h -= std::floor(h);
  if (h >= 1.f) h = 0.f;  // a tiny negative hue rounds up to exactly 1
  s = clamp01(s);
  v = clamp01(v);

  const float scaled = h * 6.f;
  int sector = static_cast<int>(scaled);
  if (sector > 5) sector = 5;
  const float f = scaled - static_cast<float>(sector);
  const float p = v * (1.f - s);
  const float q = v * (1.f - s * f);
  const float t = v * (1.f - s * (1.f - f));
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

}  // namespace sg
