/*
 * Checks each rectangle alone against the page, then places them by walking a list of indices
 * sorted by height, so every position lands in the caller's order although placement follows
 * another. The walk carries the current shelf's top, the lowest bottom so far and a cursor just
 * past the last rectangle. The furthest edges reached give the page's size.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace atlas {
namespace {

// Integer division drops the remainder, so for values of 0 or more this rounds up: alignUp(5, 4)
// is 8 / 4 * 4 = 8, and 8 stays 8.
int alignUp(int value, int align) { return (value + align - 1) / align * align; }

// A list of names shorter than the sizes is allowed: the message then shows the index, such as
// "#3".
std::string describe(const std::vector<std::string>& names, size_t i, const Size& size) {
  const std::string name = i < names.size() ? names[i] : "#" + std::to_string(i);
  return "\"" + name + "\" (" + std::to_string(size.width) + "x" + std::to_string(size.height) + ")";
}

}  // namespace

Packing pack(const std::vector<Size>& sizes, const std::vector<std::string>& names, int maxWidth,
             int maxHeight, int padding, int align) {
  if (padding < 0 || align < 1) throw std::invalid_argument("padding must be 0 or more and align 1 or more");
  Packing out;
  out.at.resize(sizes.size());
  if (sizes.empty()) return out;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const Size& s = sizes[i];
    if (s.width <= 0 || s.height <= 0)
      throw std::invalid_argument("sprite " + describe(names, i, s) + " has no pixels");
    // Tests the first spot of an empty page. Passing it means the sprite also fits the width of
    // any new shelf, so the wrap below needs no second width check.
    if (alignUp(padding, align) + s.width + padding > maxWidth ||
        alignUp(padding, align) + s.height + padding > maxHeight)
      throw std::invalid_argument("sprite " + describe(names, i, s) + " with " + std::to_string(padding) +
                                  " pixels of padding is bigger than a page of " + std::to_string(maxWidth) +
                                  "x" + std::to_string(maxHeight));
  }
  // Tallest first; equal heights keep the order given, so the same list always packs the same way.
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });

  int shelfTop = 0, shelfBottom = 0, cursor = 0, right = 0;
  for (size_t i : order) {
    const Size& s = sizes[i];
    // The cursor already includes the left neighbour's padding, so paddings add up instead of
    // being shared. With padding 2, align 1 and a width of 10, x is 2, the cursor 14 and the next
    // x 16.
    int x = alignUp(cursor + padding, align);
    if (x + s.width + padding > maxWidth) {  // this row is full: a new shelf under the tallest of it
      shelfTop = shelfBottom;
      cursor = 0;
      x = alignUp(padding, align);
    }
    const int y = alignUp(shelfTop + padding, align);
    if (y + s.height + padding > maxHeight)
      throw std::invalid_argument("the page is full: sprite " + describe(names, i, s) + " does not fit in " +
                                  std::to_string(maxWidth) + "x" + std::to_string(maxHeight));
    out.at[i] = {x, y};
    cursor = x + s.width + padding;
    shelfBottom = std::max(shelfBottom, y + s.height + padding);
    right = std::max(right, cursor);
  }
  const int unit = std::max(align, 4);
  // Rounding can pass a maximum that is not a multiple of unit: 1001 becomes 1004, cut to a
  // maximum of 1002. The cut loses no rectangle, as right and shelfBottom never exceed the limits.
  out.width = std::min(alignUp(right, unit), maxWidth);
  out.height = std::min(alignUp(shelfBottom, unit), maxHeight);
  return out;
}

}  // namespace atlas
