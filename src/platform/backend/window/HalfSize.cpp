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

}  // namespace sg
