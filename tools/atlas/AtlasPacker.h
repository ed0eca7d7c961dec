#pragma once
// Places rectangles on one atlas page in shelves: the tallest first, left to right, a new shelf below
// when a row is full. Every rectangle keeps `padding` free pixels on each side (filled later with its
// own edge pixels, so linear filtering never reaches a neighbour), and with `align` above 1 its pixels
// start on multiples of `align`, so the texel blocks of the first mipmap levels never straddle two
// rectangles.
#include <string>
#include <vector>

namespace atlas {

struct Size {
  int width = 0;
  int height = 0;
};

// Where each rectangle's own pixels start, in the order they were given, and the page's size: the
// smallest that holds them, in whole multiples of `align` (of 4 at least, for row alignment).
struct Packing {
  int width = 0;
  int height = 0;
  struct At {
    int x = 0;
    int y = 0;
  };
  std::vector<At> at;
};

// Throws std::invalid_argument naming the rectangle (from `names`, parallel to `sizes`) that cannot fit
// a page of `maxWidth` x `maxHeight` pixels, or a rectangle without pixels. An empty list packs into an
// empty page of 0 x 0.
Packing pack(const std::vector<Size>& sizes, const std::vector<std::string>& names, int maxWidth,
             int maxHeight, int padding, int align);

}  // namespace atlas
