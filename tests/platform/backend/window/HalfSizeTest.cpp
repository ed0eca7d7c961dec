// Pictures halved for a small screen, and the smaller levels of a mipmapped one, keep their colours, edges
// and alpha.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/backend/window/HalfSize.h"

namespace sg {
namespace {

using Pixel = std::array<int, 4>;

SDL_Surface* picture(int w, int h, const std::vector<Pixel>& pixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + c] = Uint8(pixels[y * w + x][c]);
  return s;
}

Pixel at(const SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(HalfSize, AveragesEachBlockWithColoursWeightedByAlpha) {
  const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0}, faintGreen{0, 255, 0, 64};
  struct Case {
    const char* what;
    int w, h;
    std::vector<Pixel> pixels;
    int halfW, halfH;
    Pixel first;
  };
  const Case cases[] = {
      {"one colour stays", 2, 2, {red, red, red, red}, 1, 1, red},
      {"two colours mix evenly", 2, 2, {red, blue, red, blue}, 1, 1, {128, 0, 128, 255}},
      // Clear pixels carry black, which must not darken the edge they share with a colour.
      {"a clear neighbour thins the alpha, not the colour",
       2,
       2,
       {red, clear, clear, clear},
       1,
       1,
       {255, 0, 0, 64}},
      {"faint pixels weigh less", 2, 2, {red, faintGreen, red, faintGreen}, 1, 1, {204, 51, 0, 160}},
      // An odd edge repeats its last row and column.
      {"odd sizes round up", 3, 1, {red, red, blue}, 2, 1, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* in = picture(c.w, c.h, c.pixels);
    SDL_Surface* half = halfSize(in);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->w, c.halfW);
    EXPECT_EQ(half->h, c.halfH);
    const Pixel got = at(half, 0, 0);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.first[k], 1) << "channel " << k;
    SDL_FreeSurface(half);
    SDL_FreeSurface(in);
  }
  SDL_Surface* odd = picture(3, 1, {red, red, blue});
  SDL_Surface* half = halfSize(odd);
  EXPECT_EQ(at(half, 1, 0), blue) << "the last column stands alone";
  SDL_FreeSurface(half);
  SDL_FreeSurface(odd);
}

// The levels of a mipmap must be half their predecessor rounded down, down to 1x1, or GL refuses the
// texture as incomplete and samples black.
TEST(HalfSize, MipmapLevelsRoundDownToOnePixel) {
  const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  struct Case {
    int w, h, levelW, levelH;
  };
  for (const Case& c : {Case{5, 4, 2, 2}, Case{3, 1, 1, 1}, Case{1, 7, 1, 3}, Case{1, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SDL_Surface* in = picture(c.w, c.h, std::vector<Pixel>(size_t(c.w * c.h), red));
    SDL_Surface* level = nextMipmapLevel(in);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->w, c.levelW);
    EXPECT_EQ(level->h, c.levelH);
    EXPECT_EQ(at(level, 0, 0), red);
    SDL_FreeSurface(level);
    SDL_FreeSurface(in);
  }
  // An odd side shares its pixels out by area, so each level stays where its picture is: the red of the
  // first two columns stays in the first pixel and none leaks into the second.
  SDL_Surface* odd = picture(5, 1, {red, red, blue, blue, blue});
  SDL_Surface* level = nextMipmapLevel(odd);
  ASSERT_TRUE(level);
  ASSERT_EQ(level->w, 2);
  EXPECT_EQ(at(level, 0, 0), (Pixel{204, 0, 51, 255}));
  EXPECT_EQ(at(level, 1, 0), blue);
  SDL_FreeSurface(level);
  SDL_FreeSurface(odd);
}

TEST(HalfSize, RefusesPicturesThatAreNotRgba) {
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_EQ(halfSize(rgb), nullptr);
  EXPECT_EQ(halfSize(nullptr), nullptr);
  EXPECT_EQ(nextMipmapLevel(rgb), nullptr);
  EXPECT_EQ(nextMipmapLevel(nullptr), nullptr);
  SDL_FreeSurface(rgb);
}

}  // namespace
}  // namespace sg
