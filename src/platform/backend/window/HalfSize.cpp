#include "HalfSize.h"

#include <algorithm>

namespace sg {

SDL_Surface* halfSize(const SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(rgba)) return nullptr;
  const int w = (rgba->w + 1) / 2, h = (rgba->h + 1) / 2;
  SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!half) return nullptr;
  const auto* in = static_cast<const Uint8*>(rgba->pixels);
  auto* out = static_cast<Uint8*>(half->pixels);
  for (int y = 0; y < h; ++y) {
    // An odd last row or column counts twice, as if the picture's edge were repeated.
    const Uint8* rows[2] = {in + 2 * y * rgba->pitch, in + std::min(2 * y + 1, rgba->h - 1) * rgba->pitch};
    Uint8* target = out + y * half->pitch;
    for (int x = 0; x < w; ++x) {
      const int columns[2] = {2 * x, std::min(2 * x + 1, rgba->w - 1)};
      unsigned colour[3] = {0, 0, 0}, alpha = 0;
      for (const Uint8* row : rows) {
        for (const int column : columns) {
          const Uint8* p = row + column * 4;
          for (int c = 0; c < 3; ++c) colour[c] += unsigned(p[c]) * p[3];
          alpha += p[3];
        }
      }
      for (int c = 0; c < 3; ++c) target[x * 4 + c] = Uint8(alpha ? (colour[c] + alpha / 2) / alpha : 0);
      target[x * 4 + 3] = Uint8((alpha + 2) / 4);
    }
  }
  return half;
}

namespace {

// The source pixels a pixel of a picture `from` pixels long shrunk to `to` covers, with the share of each
// that lies inside it (at most three: a level of an odd size is a little more than half as long).
struct Span {
  int first = 0, count = 0;
  float weights[3] = {0, 0, 0};
};

Span spanOf(int index, int from, int to) {
  const float start = float(index) * float(from) / float(to),
              end = float(index + 1) * float(from) / float(to);
  Span span;
  span.first = int(start);
  for (int k = span.first; k < from && float(k) < end && span.count < 3; ++k)
    span.weights[span.count++] = std::min(end, float(k + 1)) - std::max(start, float(k));
  return span;
}

}  // namespace

SDL_Surface* nextMipmapLevel(const SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(rgba)) return nullptr;
  const int w = std::max(1, rgba->w / 2), h = std::max(1, rgba->h / 2);
  SDL_Surface* level = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!level) return nullptr;
  const auto* in = static_cast<const Uint8*>(rgba->pixels);
  auto* out = static_cast<Uint8*>(level->pixels);
  for (int y = 0; y < h; ++y) {
    const Span rows = spanOf(y, rgba->h, h);
    for (int x = 0; x < w; ++x) {
      const Span columns = spanOf(x, rgba->w, w);
      float sum[4] = {0, 0, 0, 0}, area = 0;
      for (int r = 0; r < rows.count; ++r) {
        const Uint8* row = in + (rows.first + r) * rgba->pitch;
        for (int c = 0; c < columns.count; ++c) {
          const float weight = rows.weights[r] * columns.weights[c];
          const Uint8* p = row + (columns.first + c) * 4;
          for (int k = 0; k < 4; ++k) sum[k] += weight * p[k];
          area += weight;
        }
      }
      for (int k = 0; k < 4; ++k) out[y * level->pitch + x * 4 + k] = Uint8(sum[k] / area + 0.5f);
    }
  }
  return level;
}

}  // namespace sg
