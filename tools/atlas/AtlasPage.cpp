/*
 * Works directly on surface memory as 32-bit pixels, a row at a time: one pass finds the bounds of
 * the visible pixels, and another copies such a part with its border repeated.
 */
#include "AtlasPage.h"

#include <algorithm>
#include <cstdint>

namespace atlas {
namespace {

// The pitch counts bytes and may include filler after the pixels, so the offset is added before
// the cast to 32-bit pixels.
std::uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

}  // namespace

Rect inkWithMargin(SDL_Surface* sprite) {
  const std::uint32_t alpha = sprite->format->Amask;
  // The bounds start inside out, so the first ink pixel sets all four, and x1 still at -1
  // afterwards means there was no ink.
  int x0 = sprite->w, y0 = sprite->h, x1 = -1, y1 = -1;
  for (int y = 0; y < sprite->h; ++y) {
    const std::uint32_t* pixels = row(sprite, y);
    for (int x = 0; x < sprite->w; ++x) {
      if (!(pixels[x] & alpha)) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {0, 0, 1, 1};
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(sprite->w - 1, x1 + 1);
  y1 = std::min(sprite->h - 1, y1 + 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void blitPadded(SDL_Surface* page, SDL_Surface* sprite, const Rect& part, int x, int y, int padding) {
  for (int dy = -padding; dy < part.height + padding; ++dy) {
    const int py = y + dy;
    if (py < 0 || py >= page->h) continue;
    // Clamping picks the nearest row of the part: with height 10 and padding 2, dy of -2 and -1
    // read row 0, and 10 and 11 read row 9.
    const std::uint32_t* from = row(sprite, part.y + std::clamp(dy, 0, part.height - 1));
    std::uint32_t* to = row(page, py);
    for (int dx = -padding; dx < part.width + padding; ++dx) {
      const int px = x + dx;
      if (px >= 0 && px < page->w) to[px] = from[part.x + std::clamp(dx, 0, part.width - 1)];
    }
  }
}

}  // namespace atlas
