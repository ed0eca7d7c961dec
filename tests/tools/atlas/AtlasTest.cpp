// The atlas packer and the pixel work of a page: nothing overlaps, padding repeats each sprite's own
// edge, and what cannot fit fails naming the sprite.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "atlas/AtlasPacker.h"
#include "atlas/AtlasPage.h"

namespace atlas {
namespace {

// Packs generated sprite sizes and checks the places against padding, alignment and page limits,
// then draws on small SDL surfaces to check how a sprite is cut out and how its edge is repeated.
// Each PackCase runs the same sizes with another padding and alignment. The page tests read and
// write pixels directly as 32-bit values, so the surfaces and the expected colours must share one
// pixel format. Each of those tests frees the surfaces it makes.
struct PackCase {
  const char* what;
  int padding;
  int align;
  // GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
  // its raw bytes.
  friend void PrintTo(const PackCase& c, std::ostream* out) { *out << c.what; }
};

class AtlasPackerTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(AtlasPackerTest, SpritesKeepTheirPaddingApartAndInsideThePage) {
  const PackCase& c = GetParam();
  // Odd sizes of every kind, more than one shelf's worth.
  std::vector<Size> sizes;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    // 37 shares no factor with 150, nor 53 with 120, so no width or height repeats within 40
    // sprites. Sprite 1 is 54x62, and no sprite can exceed 166x128, which fits the page even with
    // 16 pixels of padding around it.
    sizes.push_back({17 + (i * 37) % 150, 9 + (i * 53) % 120});
    names.push_back("s" + std::to_string(i));
  }
  const Packing p = pack(sizes, names, 512, 2048, c.padding, c.align);
  // This must stop the test on failure, because the loop below indexes p.at by the sprite count.
  ASSERT_EQ(p.at.size(), sizes.size());
  EXPECT_LE(p.width, 512);
  EXPECT_EQ(p.width % 4, 0);
  EXPECT_EQ(p.height % 4, 0);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto& a = p.at[i];
    EXPECT_GE(a.x, c.padding) << names[i];
    EXPECT_GE(a.y, c.padding) << names[i];
    EXPECT_LE(a.x + sizes[i].width + c.padding, p.width) << names[i];
    EXPECT_LE(a.y + sizes[i].height + c.padding, p.height) << names[i];
    EXPECT_EQ(a.x % c.align, 0) << names[i];
    EXPECT_EQ(a.y % c.align, 0) << names[i];
    // Looking only at earlier sprites compares each pair once. With padding 2, a sprite at x 2 and
    // 17 wide lets its right-hand neighbour start at 2 + 17 + 4 = 23 or later.
    for (size_t k = 0; k < i; ++k) {
      const auto& b = p.at[k];
      // Padded on both sides: two sprites' pixels are at least twice the padding apart on one axis.
      const bool apart =
          a.x >= b.x + sizes[k].width + 2 * c.padding || b.x >= a.x + sizes[i].width + 2 * c.padding ||
          a.y >= b.y + sizes[k].height + 2 * c.padding || b.y >= a.y + sizes[i].height + 2 * c.padding;
      EXPECT_TRUE(apart) << names[i] << " and " << names[k] << " are too close";
    }
  }
}

// The last argument turns each name into part of a test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Paddings, AtlasPackerTest,
                         ::testing::Values(PackCase{"none", 0, 1}, PackCase{"interface", 2, 1},
                                           PackCase{"mipmapped", 16, 16}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AtlasPacker, AnEmptyListPacksIntoAnEmptyPage) {
  // With padding 2 the page is still 0x0: padding alone takes no room.
  const Packing p = pack({}, {}, 1024, 1024, 2, 1);
  EXPECT_EQ(p.width, 0);
  EXPECT_EQ(p.height, 0);
  EXPECT_TRUE(p.at.empty());
}

TEST(AtlasPacker, WhatCannotFitFailsNamingTheSprite) {
  // Gives the error text, or "packed" on success. The two names are fixed, so each call must pass
  // two sizes; any other exception type escapes and fails the test.
  const auto message = [](const std::vector<Size>& sizes, int padding) {
    try {
      pack(sizes, {"ui/small", "ui/huge"}, 256, 256, padding, 1);
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("packed");
  };
  // Bigger than the page, once the padding is counted.
  EXPECT_NE(message({{10, 10}, {300, 20}}, 2).find("\"ui/huge\" (300x20)"), std::string::npos);
  // 254 + 2 x 2 = 258 is over 256, while 252 + 4 in the next check fills the page width exactly.
  EXPECT_NE(message({{10, 10}, {254, 20}}, 2).find("bigger than a page"), std::string::npos);
  EXPECT_EQ(message({{10, 10}, {252, 20}}, 2), "packed");
  // Each fits alone, but not both.
  EXPECT_NE(message({{250, 200}, {250, 200}}, 2).find("page is full"), std::string::npos);
  EXPECT_NE(message({{0, 10}, {10, 10}}, 2).find("\"ui/small\" (0x10) has no pixels"), std::string::npos);
}

class AtlasPageTest : public ::testing::Test {
 protected:
  // Starts fully transparent, and the caller must free it.
  static SDL_Surface* surface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    return s;
  }
  // The pitch is in bytes, so the row offset is added before the cast to pixels. The reference
  // lets tests write as well as read; x and y are not checked.
  static Uint32& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  }
  // Mapping through a surface of the same format gives the value that at() reads, whatever the
  // machine's byte order.
  static Uint32 rgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    Uint32 pixel = 0;
    SDL_Surface* one = surface(1, 1);
    pixel = SDL_MapRGBA(one->format, r, g, b, a);
    SDL_FreeSurface(one);
    return pixel;
  }
};

TEST_F(AtlasPageTest, ASpriteIsCutToItsInkWithOneClearPixelAround) {
  SDL_Surface* s = surface(20, 10);
  at(s, 5, 3) = rgba(255, 0, 0, 10);  // faint ink counts
  at(s, 12, 6) = rgba(0, 255, 0, 255);
  // The ink spans x 5 to 12 and y 3 to 6. One pixel more on each side gives 4 to 13 and 2 to 7,
  // hence 10x6.
  const Rect r = inkWithMargin(s);
  EXPECT_EQ(r.x, 4);
  EXPECT_EQ(r.y, 2);
  EXPECT_EQ(r.width, 10);
  EXPECT_EQ(r.height, 6);
  // Ink on the picture's edge keeps the edge: there is no pixel beyond it.
  at(s, 0, 0) = rgba(0, 0, 255, 255);
  at(s, 19, 9) = rgba(0, 0, 255, 255);
  const Rect whole = inkWithMargin(s);
  EXPECT_EQ(whole.x, 0);
  EXPECT_EQ(whole.width, 20);
  EXPECT_EQ(whole.height, 10);
  SDL_FreeSurface(s);

  SDL_Surface* empty = surface(8, 8);
  const Rect none = inkWithMargin(empty);
  // A product of 1 means 1x1, so even a blank picture has a size the packer accepts; it refuses a
  // width of zero.
  EXPECT_EQ(none.width * none.height, 1) << "a picture without ink keeps one clear pixel";
  SDL_FreeSurface(empty);
}

TEST_F(AtlasPageTest, PaddingRepeatsTheSpritesOwnEdgeAndLeavesItsNeighboursAlone) {
  SDL_Surface* sprite = surface(2, 2);
  // Four different colours show which corner a padding pixel came from. The half-transparent d
  // must arrive unchanged, which it would not if it were blended with the page.
  const Uint32 a = rgba(255, 0, 0, 255), b = rgba(0, 255, 0, 255), c = rgba(0, 0, 255, 255),
               d = rgba(255, 255, 0, 128);
  at(sprite, 0, 0) = a;
  at(sprite, 1, 0) = b;
  at(sprite, 0, 1) = c;
  at(sprite, 1, 1) = d;
  SDL_Surface* page = surface(12, 12);
  const Uint32 neighbour = rgba(9, 9, 9, 255);
  // A colour the sprite lacks covers the page, so a stray write shows.
  SDL_FillRect(page, nullptr, neighbour);
  // The sprite covers 5 to 6 on both axes and its padding reaches 3 to 8, so 2 and 9 must keep the
  // neighbour's colour.
  blitPadded(page, sprite, {0, 0, 2, 2}, 5, 5, 2);
  EXPECT_EQ(at(page, 5, 5), a);
  EXPECT_EQ(at(page, 6, 6), d);
  EXPECT_EQ(at(page, 3, 5), a) << "left edge repeated";
  EXPECT_EQ(at(page, 8, 5), b) << "right edge repeated";
  EXPECT_EQ(at(page, 5, 3), a) << "top edge repeated";
  EXPECT_EQ(at(page, 6, 8), d) << "bottom edge repeated";
  EXPECT_EQ(at(page, 3, 3), a) << "corner";
  EXPECT_EQ(at(page, 8, 8), d) << "corner";
  EXPECT_EQ(at(page, 2, 5), neighbour) << "nothing beyond the padding";
  EXPECT_EQ(at(page, 9, 9), neighbour);
  // Padding that would run off the page is cut, not written out of bounds (the sanitizers watch).
  blitPadded(page, sprite, {0, 0, 2, 2}, 0, 10, 4);
  // Padding of 4 around this place would span x -4 to 5 and y 6 to 15 on a page that ends at 11;
  // the sprite's own rows, 10 and 11, still fit.
  EXPECT_EQ(at(page, 0, 10), a);
  EXPECT_EQ(at(page, 0, 11), c);
  SDL_FreeSurface(page);
  SDL_FreeSurface(sprite);
}

}  // namespace
}  // namespace atlas
