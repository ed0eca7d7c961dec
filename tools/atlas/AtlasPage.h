#pragma once
// The pixel work of an atlas page: cutting a sprite down to its ink and copying it onto the page with its
// edge pixels repeated outward.
#include <SDL.h>

namespace atlas {

// A part of a sprite, in its own pixels from the top left.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The sprite's ink (pixels with any alpha) and one transparent pixel around it where the sprite has one,
// so the edge of the ink filters against transparency exactly as in the whole picture. A sprite with no
// ink at all keeps its top left pixel. `sprite` is RGBA32.
Rect inkWithMargin(SDL_Surface* sprite);

// Copies `part` of `sprite` to (x, y) of `page` (both RGBA32) and repeats the part's edge rows, columns
// and corners `padding` pixels outward, as clamping to the edge would sample them.
void blitPadded(SDL_Surface* page, SDL_Surface* sprite, const Rect& part, int x, int y, int padding);

}  // namespace atlas
