#pragma once
// Pictures shrunk on load for a screen that shows them smaller than they were baked, and the smaller
// levels of a mipmapped picture.
#include <SDL.h>

namespace sg {

// A new straight-alpha RGBA picture of half the size (odd sizes round up): each pixel is the average of
// the 2x2 block it covers, colours weighted by their alpha so that clear pixels darken no edge. Null
// when `rgba` is not SDL_PIXELFORMAT_RGBA32 or the new surface cannot be made. The caller frees it.
SDL_Surface* halfSize(const SDL_Surface* rgba);
// The next mipmap level of `rgba`: each side halved and rounded down, at least 1, as GL requires, each
// pixel the plain average of the area it covers (of the 2x2 block, or a little more where a side is odd),
// as a box filter in a driver makes it: the level stays where its picture is, so sprites packed on a page
// keep their places and their padding at every level. Null as for halfSize(). The caller frees it.
SDL_Surface* nextMipmapLevel(const SDL_Surface* rgba);

}  // namespace sg
