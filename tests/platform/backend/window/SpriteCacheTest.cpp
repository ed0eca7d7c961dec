// Pictures are loaded when first drawn and freed once a new scene has settled without drawing them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/ScratchFolder.h"
#include "platform/backend/window/SpriteCache.h"
#include "platform/backend/window/WindowBackend.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(scratch_.path() / "sprites");
    for (const char* name : {"gate", "home", "both"}) {
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
      ASSERT_EQ(IMG_SavePNG(picture, (scratch_.path() / "sprites" / (std::string(name) + ".png")).c_str()),
                0);
      SDL_FreeSurface(picture);
    }
    try {
      window_ = std::make_unique<WindowBackend>(64, 64, "Soulgate test", scratch_.path());
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no GL context here: " << e.what();
    }
    gl_ = GlFunctions::load();
    cache_ = std::make_unique<SpriteCache>(gl_, scratch_.path() / "sprites");
  }
  void TearDown() override {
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
  EXPECT_NE(cache_->get("gate", true), 0u);
  EXPECT_NE(cache_->get("both", true), 0u);
  for (int frame = 0; frame < 3 * SpriteCache::kSettleFrames; ++frame) {
    cache_->beginFrame(1);
    cache_->get("gate", true);  // a scene that runs on keeps what it drew at the start
  }
  EXPECT_EQ(cache_->size(), 2u);

  for (int frame = 0; frame < SpriteCache::kSettleFrames; ++frame) {
    cache_->beginFrame(2);
    cache_->get("home", true);
    if (frame == SpriteCache::kSettleFrames / 2) cache_->get("both", true);  // shown a little later
  }
  EXPECT_EQ(cache_->size(), 3u) << "nothing goes before the new scene has settled";
  cache_->beginFrame(2);
  EXPECT_EQ(cache_->size(), 2u) << "the old scene's own picture went";
  EXPECT_NE(cache_->get("gate", true), 0u) << "and loads again when it is drawn after all";
}

}  // namespace
}  // namespace sg
