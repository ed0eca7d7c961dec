#pragma once
// Pictures shrunk on load for a screen that shows them smaller than they were baked.
#include <SDL.h>

namespace sg {

// A new straight-alpha RGBA picture of half the size (odd sizes round up): each pixel is the average of
// the 2x2 block it covers, colours weighted by their alpha so that clear pixels darken no edge. Null
// when `rgba` is not SDL_PIXELFORMAT_RGBA32 or the new surface cannot be made. The caller frees it.
SDL_Surface* halfSize(const SDL_Surface* rgba);

}  // namespace sg
