// The shelves of a text page: texts never overlap or touch, and a full page says so.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/window/TextPage.h"

namespace sg {
namespace {

TEST(ShelfPacker, TextsKeepAGapBetweenThemAndAFullPageRefusesTheNext) {
  ShelfPacker packer(256, 128);
  struct Placed {
    glm::ivec2 at, size;
  };
  std::vector<Placed> placed;
  // Lines of text in a few heights, as labels and wrapped blocks come.
  for (int i = 0;; ++i) {
    const glm::ivec2 size{20 + (i * 29) % 90, i % 3 == 0 ? 14 : i % 3 == 1 ? 17 : 30};
    glm::ivec2 at;
    if (!packer.place(size.x, size.y, at)) break;
    placed.push_back({at, size});
    ASSERT_LT(i, 1000);
  }
  ASSERT_GT(placed.size(), 10u);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    EXPECT_GE(a.at.x, 0);
    EXPECT_GE(a.at.y, 0);
    EXPECT_LE(a.at.x + a.size.x, 256);
    EXPECT_LE(a.at.y + a.size.y, 128);
    for (size_t k = 0; k < i; ++k) {
      const Placed& b = placed[k];
      const int gap = ShelfPacker::kGap;
      const bool apart = a.at.x >= b.at.x + b.size.x + gap || b.at.x >= a.at.x + a.size.x + gap ||
                         a.at.y >= b.at.y + b.size.y + gap || b.at.y >= a.at.y + a.size.y + gap;
      EXPECT_TRUE(apart) << "texts " << i << " and " << k;
    }
  }
  glm::ivec2 at;
  EXPECT_FALSE(ShelfPacker(256, 128).place(257, 10, at)) << "wider than the page";
  EXPECT_FALSE(ShelfPacker(256, 128).place(10, 129, at)) << "taller than the page";
  EXPECT_FALSE(ShelfPacker(256, 128).place(0, 10, at)) << "no pixels";
}

}  // namespace
}  // namespace sg
