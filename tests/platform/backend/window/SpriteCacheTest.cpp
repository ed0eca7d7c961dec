// Pictures are loaded when first drawn and freed once a new scene has settled without drawing them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/LogCapture.h"
#include "platform/ScratchFolder.h"
#include "platform/backend/window/ShippedFont.h"
#include "platform/backend/window/SpriteCache.h"
#include "platform/backend/window/WindowBackend.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

// Runs a SpriteCache directly on the GL context of a small offscreen window, over a scratch folder
// with three pictures. The window is there for its context; the tests call the cache themselves
// and choose the scene number of each frame.
class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window is made, because SDL picks its drivers when it starts. These two need
    // neither a display nor a sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(scratch_.path() / "sprites");
    for (const char* name : {"gate", "home", "both"}) {
      // The odd width shows which way halving rounds.
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_RGBA32);
      ASSERT_EQ(IMG_SavePNG(picture, (scratch_.path() / "sprites" / (std::string(name) + ".png")).c_str()),
                0);
      SDL_FreeSurface(picture);
    }
    testing::copyShippedFont(scratch_.path());
    try {
      window_ = std::make_unique<WindowBackend>(64, 64, "Soulgate test", scratch_.path());
    } catch (const std::runtime_error& e) {
      // Skipping returns from SetUp and the test body does not run, but TearDown still does;
      // resetting the empty pointers there does no harm.
      GTEST_SKIP() << "no GL context here: " << e.what();
    }
    gl_ = GlFunctions::load();
    cache_ = std::make_unique<SpriteCache>(gl_, scratch_.path() / "sprites");
  }
  void TearDown() override {
    // The cache goes first, because its textures live in the window's GL context.
    cache_.reset();
    window_.reset();
  }

  testing::ScratchFolder scratch_{"soulgate-sprites"};
  std::unique_ptr<WindowBackend> window_;
  GlFunctions gl_;
  std::unique_ptr<SpriteCache> cache_;
};

TEST_F(SpriteCacheTest, ANewSceneKeepsOnlyThePicturesItDrawsOnceItHasSettled) {
  cache_->beginFrame(1);
  EXPECT_NE(cache_->get("gate", true).texture, 0u);
  EXPECT_NE(cache_->get("both", true).texture, 0u);
  // "both" is not drawn in these frames and must stay: time alone frees nothing while the scene
  // number is the same.
  for (int frame = 0; frame < 3 * SpriteCache::kSettleFrames; ++frame) {
    cache_->beginFrame(1);
    cache_->get("gate", true);  // a scene that runs on keeps what it drew at the start
  }
  EXPECT_EQ(cache_->size(), 2u);

  for (int frame = 0; frame < SpriteCache::kSettleFrames; ++frame) {
    cache_->beginFrame(2);
    cache_->get("home", true);
    // One draw at any point of the settling time is enough to make the picture the new scene's
    // own.
    if (frame == SpriteCache::kSettleFrames / 2) cache_->get("both", true);  // shown a little later
  }
  EXPECT_EQ(cache_->size(), 3u) << "nothing goes before the new scene has settled";
  // The loop was exactly kSettleFrames frames of scene 2, so the freeing falls to the beginFrame()
  // after them: "gate" goes, "home" and "both" stay.
  cache_->beginFrame(2);
  EXPECT_EQ(cache_->size(), 2u) << "the old scene's own picture went";
  EXPECT_NE(cache_->get("gate", true).texture, 0u) << "and loads again when it is drawn after all";
}

TEST_F(SpriteCacheTest, PackedSpritesDrawFromTheirPageAndAnUnsoundPageOrIndexDrawsTheirTint) {
  const fs::path sprites = scratch_.path() / "sprites";
  fs::create_directories(sprites / "atlas");
  const auto savePage = [&](const char* name, int w, int h) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(page, (sprites / "atlas" / name).c_str()), 0);
    SDL_FreeSurface(page);
  };
  savePage("p.png", 16, 8);
  savePage("small.png", 4, 4);
  // `rect` is a sprite's place on its page (x, y, width, height), `size` the whole picture before
  // trimming and `trim` where the rect lies within it. The second page is listed as 16x8, though
  // its file is 4x4. The stream is a temporary, so the file is closed before a cache reads it.
  std::ofstream(sprites / "atlas.json") << R"({"pages": [{"file": "atlas/p.png", "width": 16, "height": 8},
      {"file": "atlas/small.png", "width": 16, "height": 8}],
    "sprites": {"ui/a": {"page": 0, "rect": [4, 2, 8, 4], "size": [10, 8], "trim": [1, 2]},
                "ui/b": {"page": 0, "rect": [0, 0, 2, 2], "size": [2, 2], "trim": [0, 0]},
                "ui/c": {"page": 1, "rect": [0, 0, 2, 2], "size": [2, 2], "trim": [0, 0]}}})";
  SpriteCache cache(gl_, sprites);
  cache.beginFrame(1);
  const SpriteRegion a = cache.get("ui/a", false);
  ASSERT_NE(a.texture, 0u);
  EXPECT_EQ(cache.get("ui/b", true).texture, a.texture) << "one page, one texture, whichever kind is asked";
  // Left, top, right and bottom as fractions of the 16x8 page: the rect starts at 4, 2 and ends at
  // 4 + 8 = 12 and 2 + 4 = 6.
  EXPECT_EQ(a.uv, glm::vec4(4.0f / 16, 2.0f / 8, 12.0f / 16, 6.0f / 8));
  // The same rect within the 10x8 picture: trimmed by 1, 2, it runs to 1 + 8 = 9 and 2 + 4 = 6.
  // The rest of the picture has no pixels on the page.
  EXPECT_EQ(a.part, glm::vec4(1.0f / 10, 2.0f / 8, 9.0f / 10, 6.0f / 8));
  EXPECT_EQ(cache.get("gate", false).part, glm::vec4(0, 0, 1, 1)) << "a file of its own is drawn whole";
  EXPECT_EQ(cache.get("ui/c", false).texture, 0u) << "a page of another size than the index says";
  // The page shared by ui/a and ui/b, the gate picture, and the failed load of ui/c, which keeps
  // an entry too.
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.get("ui/c", false).texture, 0u) << "and it is not read again";

  // The page now lies outside the sprites folder. ui/a has no file of its own to fall back on, so
  // it gets no texture.
  std::ofstream(sprites / "atlas.json") << "{\"pages\": [{\"file\": \"../../x.png\"}]}";
  SpriteCache unsound(gl_, sprites);
  EXPECT_EQ(unsound.get("ui/a", false).texture, 0u);
  EXPECT_NE(unsound.get("gate", false).texture, 0u) << "the pictures of their own still draw";
}

// A small screen holds its interface pictures at half size; a screen that grows gets them sharp again.
// Pictures of the 3D scene keep their size whatever the screen.
TEST_F(SpriteCacheTest, InterfacePicturesShrinkOnASmallScreenAndLoadAgainWhenItGrows) {
  cache_->beginFrame(1);
  // The number counts halvings: 0 is full size, 1 is half.
  cache_->setShrink(1);
  ASSERT_NE(cache_->get("gate", false).texture, 0u);
  // The same name asked for with mipmaps is a second texture with its own size, which is why the
  // cache holds two entries at the end.
  ASSERT_NE(cache_->get("gate", true).texture, 0u);
  const Texture* ui = cache_->find("gate", false);
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->width, 3) << "5 pixels halved, rounded up";
  EXPECT_EQ(ui->height, 2);
  EXPECT_EQ(cache_->find("gate", true)->width, 5);

  cache_->setShrink(0);
  cache_->beginFrame(1);
  ASSERT_NE(cache_->get("gate", false).texture, 0u);
  EXPECT_EQ(cache_->find("gate", false)->width, 5);
  cache_->setShrink(1);
  cache_->get("gate", false);
  EXPECT_EQ(cache_->find("gate", false)->width, 5) << "a sharper picture stays when the screen shrinks";
  EXPECT_EQ(cache_->size(), 2u);
}

// The start of a PNG file whose header claims `width` x `height`, with no pixels after it: all a decoder
// needs to set aside room for the whole picture.
std::string pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  // PNG stores numbers with the highest byte first: 60000 is 0xEA60 and becomes 00 00 EA 60.
  const auto be32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  // After the two sizes come 8 bits a channel, colour type 6 (RGBA), and zeros for compression,
  // filter and interlacing.
  const std::string chunk = "IHDR" + be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};
  std::uint32_t crc = 0xffffffffu;
  for (const char c : chunk) {
    // The cast matters where char is signed: a byte such as 0xEA would otherwise widen to
    // 0xFFFFFFEA and spoil the checksum.
    crc ^= std::uint8_t(c);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
  }
  // The length, 13, counts only the data (4 + 4 + 5 bytes), while the checksum also covers the
  // "IHDR" before it. A decoder that checks it must find it right, or it would refuse the file for
  // that and not for its size.
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + chunk + be32(~crc);
}

// A picture is decoded only when its header says it fits the largest texture the driver takes, and never
// more than 8192 pixels a side; any other draws as its tint, with a warning naming it.
TEST_F(SpriteCacheTest, APictureWhoseHeaderClaimsMoreThanATextureTakesIsNeverDecoded) {
  LogCapture log;
  const int largest = SpriteCache::largestSide(gl_);
  ASSERT_GE(largest, 2048);
  ASSERT_LE(largest, SpriteCache::kMaxSide);
  const fs::path sprites = scratch_.path() / "sprites";
  // Decoded at four bytes a pixel, this would take 14.4 GB.
  std::ofstream(sprites / "huge.png", std::ios::binary) << pngHeaderClaiming(60000, 60000);
  std::ofstream(sprites / "wide.png", std::ios::binary) << pngHeaderClaiming(std::uint32_t(largest) + 1, 4);
  // 0x80000000 is one more than a signed 32-bit number holds; read as one it is negative and would
  // slip under an upper limit.
  std::ofstream(sprites / "tall.png", std::ios::binary) << pngHeaderClaiming(4, 0x80000000u);
  SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, largest, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(strip, (sprites / "longest.png").c_str()), 0);
  // A picture of allowed size in another format, under a .png name: the contents decide, not the
  // name.
  ASSERT_EQ(SDL_SaveBMP(strip, (sprites / "bitmap.png").c_str()), 0);
  SDL_FreeSurface(strip);
  fs::create_directories(sprites / "atlas");
  std::ofstream(sprites / "atlas" / "page.png", std::ios::binary) << pngHeaderClaiming(60000, 60000);
  // The index claims a modest 16x8 for the page, so only the header of the page's own file gives
  // the real size away.
  std::ofstream(sprites / "atlas.json")
      << R"({"pages": [{"file": "atlas/page.png", "width": 16, "height": 8}],
    "sprites": {"ui/on_page": {"page": 0, "rect": [0, 0, 2, 2], "size": [2, 2], "trim": [0, 0]}}})";
  SpriteCache cache(gl_, sprites);
  cache.beginFrame(1);
  struct Case {
    std::string name;
    std::string warning;
  };
  for (const Case& c : {Case{"huge", "its header says 60000x60000"},
                        Case{"wide", "its header says " + std::to_string(largest + 1) + "x4"},
                        Case{"tall", "more than the " + std::to_string(largest) + " pixels a side"},
                        Case{"bitmap", "it is not a PNG picture"}, Case{"ui/on_page", "60000x60000"}}) {
    SCOPED_TRACE(c.name);
    // Asks for both kinds, since each is loaded, and refused, on its own.
    for (const bool mipmaps : {false, true}) EXPECT_EQ(cache.get(c.name, mipmaps).texture, 0u);
    EXPECT_GE(log.count(log::Level::Warning, {c.warning}), 1u);
  }
  EXPECT_EQ(log.count(log::Level::Warning, {"\"huge\" not loaded", "drawing its tint"}), 2u)
      << "once for each kind";
  ASSERT_NE(cache.get("longest", false).texture, 0u) << "a side as long as a texture takes is loaded";
  EXPECT_EQ(cache.find("longest", false)->width, largest);
}

}  // namespace
}  // namespace sg
