// Pictures of the 3D scene get every level of a mipmap: seen small they show the average of their
// pixels, whatever their size, and up close their own pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <glm/ext/matrix_transform.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/ScratchFolder.h"
#include "platform/backend/window/ShippedFont.h"
#include "platform/backend/window/WindowBackend.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(scratch_.path() / "sprites");
    // Columns of red and blue, one pixel wide: any level but the full one is purple.
    for (const auto& [name, w, h] : {std::tuple{"square", 64, 64}, std::tuple{"odd", 45, 27}}) {
      SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      for (int x = 0; x < w; ++x) {
        SDL_Rect column{x, 0, 1, h};
        SDL_FillRect(stripes, &column,
                     x % 2 ? SDL_MapRGBA(stripes->format, 0, 0, 255, 255)
                           : SDL_MapRGBA(stripes->format, 255, 0, 0, 255));
      }
      ASSERT_EQ(IMG_SavePNG(stripes, (scratch_.path() / "sprites" / (std::string(name) + ".png")).c_str()),
                0);
      SDL_FreeSurface(stripes);
    }
    testing::copyShippedFont(scratch_.path());
    try {
      window_ = std::make_unique<WindowBackend>(WindowBackend::kDefaultWidth, WindowBackend::kDefaultHeight,
                                                "Soulgate test", scratch_.path());
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no GL context here: " << e.what();
    }
  }
  void TearDown() override { window_.reset(); }

  // The picture drawn `size` units wide in front of the camera, read back as RGBA rows from the top.
  SDL_Surface* shoot(const std::string& sprite, float size) {
    DrawList list;
    CameraView view;
    view.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    view.clearColor = {0, 1, 0, 1};
    DrawPicture picture;
    picture.sprite = sprite;
    picture.size = {size, size};
    view.pictures.push_back(picture);
    list.cameras.push_back(view);
    window_->render(list);
    const fs::path file = scratch_.path() / "shot.png";
    if (!window_->screenshot(file)) return nullptr;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    return rgba;
  }
  static const Uint8* pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  }

  testing::ScratchFolder scratch_{"soulgate-texture"};
  std::unique_ptr<WindowBackend> window_;
};

TEST_F(TextureTest, APictureSeenSmallShowsItsAverageAndUpCloseItsPixels) {
  const int cx = WindowBackend::kDefaultWidth / 2, cy = WindowBackend::kDefaultHeight / 2;
  for (const char* sprite : {"square", "odd"}) {
    SCOPED_TRACE(sprite);
    // About 17 pixels across: a level of a quarter size or less. A texture missing a level would
    // sample black, and the full level alone red or blue.
    SDL_Surface* far = shoot(sprite, 0.1f);
    ASSERT_TRUE(far);
    const Uint8* p = pixel(far, cx, cy);
    EXPECT_NEAR(p[0], 128, 24);
    EXPECT_LE(p[1], 8);
    EXPECT_NEAR(p[2], 128, 24);
    SDL_FreeSurface(far);

    // About five pixels a column: both colours show, each nearly pure somewhere.
    SDL_Surface* near = shoot(sprite, 2.0f);
    ASSERT_TRUE(near);
    int red = 0, blue = 0;
    for (int x = cx - 40; x < cx + 40; ++x) {
      const Uint8* q = pixel(near, x, cy);
      red += q[0] > 200 && q[2] < 55;
      blue += q[2] > 200 && q[0] < 55;
    }
    EXPECT_GT(red, 4);
    EXPECT_GT(blue, 4);
    SDL_FreeSurface(near);
  }
}

}  // namespace
}  // namespace sg
