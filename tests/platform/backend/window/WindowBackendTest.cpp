#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/ScratchFolder.h"
#include "platform/backend/window/GlRenderer.h"
#include "platform/backend/window/Screenshot.h"
#include "platform/backend/window/ShippedFont.h"
#include "platform/backend/window/SpriteCache.h"
#include "platform/backend/window/WindowBackend.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

constexpr glm::vec4 kClear{0.1f, 0.2f, 0.3f, 1.0f};

using ::testing::Rgb;

bool near(Rgb a, glm::vec4 expected, int tolerance = 4) {
  return std::abs(a.r - static_cast<int>(expected.r * 255 + 0.5f)) <= tolerance &&
         std::abs(a.g - static_cast<int>(expected.g * 255 + 0.5f)) <= tolerance &&
         std::abs(a.b - static_cast<int>(expected.b * 255 + 0.5f)) <= tolerance;
}

::testing::AssertionResult looksLike(Rgb a, glm::vec4 expected) {
  if (near(a, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel is " << a.r << "," << a.g << "," << a.b << ", expected " << expected.r * 255 << ","
         << expected.g * 255 << "," << expected.b * 255;
}

using ::testing::Picture;

// A window on SDL's offscreen driver, with an asset folder holding the game's font and one red sprite.
class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(root_ / "sprites");
    testing::copyShippedFont(root_);
    ASSERT_NO_FATAL_FAILURE(saveSprite("red", {1, 0, 0, 1}));
    try {
      window_ = std::make_unique<WindowBackend>(WindowBackend::kDefaultWidth, WindowBackend::kDefaultHeight,
                                                "Soulgate test", root_);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no GL context here: " << e.what();
    }
  }
  void TearDown() override { window_.reset(); }

  // An 8x8 sprite of one opaque colour.
  void saveSprite(const std::string& name, glm::vec4 colour) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    const auto byte = [](float c) { return Uint8(c * 255 + 0.5f); };
    SDL_FillRect(picture, nullptr,
                 SDL_MapRGBA(picture->format, byte(colour.r), byte(colour.g), byte(colour.b), 255));
    ASSERT_EQ(IMG_SavePNG(picture, (root_ / "sprites" / (name + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(picture);
  }

  // Closes the window and opens another as the command line's options say.
  void reopen(const RenderOptions& options) {
    window_.reset();
    window_ = std::make_unique<WindowBackend>(WindowBackend::kDefaultWidth, WindowBackend::kDefaultHeight,
                                              "Soulgate test", root_, options);
  }

  static CameraView camera() {
    CameraView view;
    view.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    view.clearColor = kClear;
    return view;
  }
  static DrawMesh box(glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    DrawMesh mesh;
    mesh.shape.size = size;
    mesh.model = glm::translate(glm::mat4(1.0f), at);
    mesh.color = color;
    return mesh;
  }
  static UiItem words(glm::vec4 rect, std::string text, float pixels, TextAlign align) {
    UiItem item;
    item.kind = UiItem::Kind::Text;
    item.rect = rect;
    item.text = std::move(text);
    item.fontPixels = pixels;
    item.align = align;
    return item;
  }
  // A scene of plain black, for counting the white pixels of text.
  static DrawList black() {
    DrawList list;
    CameraView view = camera();
    view.clearColor = {0, 0, 0, 1};
    list.cameras.push_back(view);
    return list;
  }
  static UiItem image(glm::vec4 rect, glm::vec4 color, std::string sprite = "") {
    UiItem item;
    item.rect = rect;
    item.color = color;
    item.sprite = std::move(sprite);
    return item;
  }

  // Renders and reads the frame back.
  std::unique_ptr<Picture> shoot(const DrawList& list) {
    window_->render(list);
    const fs::path file = root_ / "shot.png";
    if (!window_->screenshot(file)) return nullptr;
    return std::make_unique<Picture>(file);
  }

  testing::ScratchFolder scratch_{"soulgate-window"};
  const fs::path& root_ = scratch_.path();
  LogCapture log_;
  std::unique_ptr<WindowBackend> window_;
};

TEST_F(WindowBackendTest, DrawsTheSceneAndTheInterfaceOverIt) {
  EXPECT_EQ(window_->width(), 540);
  EXPECT_EQ(window_->height(), 960);
  DrawList list;
  list.width = 540;
  list.height = 960;
  CameraView view = camera();
  view.meshes.push_back(box({0, 0, 0}, glm::vec3(2.0f), {0.9f, 0.5f, 0.2f, 1.0f}));
  list.cameras.push_back(view);
  list.ui.push_back(image({10, 10, 100, 60}, {0, 1, 0, 1}));
  list.ui.push_back(image({430, 10, 100, 100}, {1, 1, 1, 1}, "red"));
  list.ui.push_back(words({0, 780, 540, 100}, "Welcome, soul", 40, TextAlign::Center));

  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 540);
  ASSERT_EQ(shot->height(), 960);
  EXPECT_TRUE(looksLike(shot->at(3, 956), kClear));
  EXPECT_TRUE(looksLike(shot->at(536, 956), kClear));
  EXPECT_TRUE(looksLike(shot->at(60, 40), {0, 1, 0, 1}));
  EXPECT_TRUE(looksLike(shot->at(5, 5), kClear)) << "the green rect starts at 10, 10";
  EXPECT_TRUE(looksLike(shot->at(480, 60), {1, 0, 0, 1}));
  const Rgb lit = shot->at(270, 480);
  EXPECT_FALSE(near(lit, kClear, 20));
  EXPECT_GT(lit.r, lit.g);
  EXPECT_GT(lit.g, lit.b);

  // The text lies in its rect, centred in both directions.
  int inked = 0;
  long sumX = 0, sumY = 0;
  for (int y = 720; y < 940; ++y) {
    for (int x = 0; x < 540; ++x) {
      if (near(shot->at(x, y), kClear, 30)) continue;
      ASSERT_GE(y, 780) << "ink below the text rect at " << x << "," << y;
      ASSERT_LT(y, 880) << "ink above the text rect at " << x << "," << y;
      ++inked;
      sumX += x;
      sumY += y;
    }
  }
  ASSERT_GT(inked, 200);
  EXPECT_NEAR(static_cast<double>(sumX) / inked, 270.0, 25.0);
  EXPECT_NEAR(static_cast<double>(sumY) / inked, 830.0, 15.0);
  EXPECT_EQ(log_.count(log::Level::Warning) + log_.count(log::Level::Error), 0u);
}

TEST_F(WindowBackendTest, TextAlignmentPlacesTheTextInTheRectsCorner) {
  struct Case {
    TextAlign align;
    bool left, bottom;
  };
  for (const Case c : {Case{TextAlign::TopLeft, true, false}, Case{TextAlign::BottomRight, false, true}}) {
    DrawList list = black();
    list.ui.push_back(words({100, 300, 340, 300}, "Judge", 30, c.align));
    const auto shot = shoot(list);
    ASSERT_TRUE(shot);
    int inkLeft = 0, inkRight = 0, inkBottom = 0, inkTop = 0;
    for (int y = 300; y < 600; ++y) {
      for (int x = 100; x < 440; ++x) {
        if (shot->at(x, y).r < 128) continue;
        (x < 270 ? inkLeft : inkRight)++;
        (y < 450 ? inkBottom : inkTop)++;
      }
    }
    EXPECT_GT(c.left ? inkLeft : inkRight, 50);
    EXPECT_EQ(c.left ? inkRight : inkLeft, 0);
    EXPECT_GT(c.bottom ? inkBottom : inkTop, 50);
    EXPECT_EQ(c.bottom ? inkTop : inkBottom, 0);
  }
}

TEST_F(WindowBackendTest, LongTextWrapsToTheRectsWidth) {
  DrawList list = black();
  list.ui.push_back(
      words({200, 100, 140, 700}, "Every soul waits at the gate for a word", 24, TextAlign::Top));
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  int inkOutside = 0, lowestInk = 960;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 540; ++x) {
      if (shot->at(x, y).r < 128) continue;
      if (x < 200 || x >= 340) ++inkOutside;
      lowestInk = std::min(lowestInk, y);
    }
  }
  EXPECT_EQ(inkOutside, 0);
  EXPECT_LT(lowestInk, 800 - 3 * 24) << "several lines, from the top of the rect down";
}

TEST_F(WindowBackendTest, BulletLinesWrapUnderTheirFirstWordAndReportTheirInk) {
  DrawList list = black();
  list.ui.push_back(
      words({100, 200, 220, 600}, "\u2022 Stole an icecream from a kid once", 30, TextAlign::TopLeft));
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  // The leftmost ink of each line, top line first; lines are runs of inked rows.
  std::vector<int> lineLeft;
  bool inLine = false;
  for (int y = 799; y >= 200; --y) {
    int left = 540;
    for (int x = 100; x < 320; ++x)
      if (shot->at(x, y).r >= 128) left = std::min(left, x);
    if (left < 540 && !inLine) lineLeft.push_back(left);
    if (left < 540) lineLeft.back() = std::min(lineLeft.back(), left);
    inLine = left < 540;
  }
  ASSERT_GE(lineLeft.size(), 2u) << "the deed wraps";
  for (size_t i = 1; i < lineLeft.size(); ++i)
    EXPECT_GT(lineLeft[i], lineLeft[0] + 8)
        << "line " << i << " starts under the first word, not under the bullet";
  const std::vector<DrawnText> drawn = window_->drawnTexts();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].ink.x, lineLeft[0], 2.0f) << "the reported ink starts where the bullet is drawn";
  EXPECT_FALSE(drawn[0].splitWord);
  EXPECT_FALSE(drawn[0].missingGlyph);
}

TEST_F(WindowBackendTest, ALineBreakOpensOneLineThoughTheLineBeforeItJustFits) {
  // The decorate button's caption on a landscape phone: "DECORATE " fits its 89 pixels at 14 pixels a
  // letter with 6 to spare, which SDL_ttf, measuring the break as a glyph, found too few.
  struct Case {
    std::string text;
    float pixels, width;
    TextAlign align;
  };
  for (const Case& c : {Case{"DECORATE \n ROOM", 14, 89, TextAlign::Center},
                        Case{"DECORATE\nROOM", 18, 104, TextAlign::TopLeft},
                        Case{"\u2022 DECORATE\n\u2022 ROOM", 18, 140, TextAlign::TopLeft}}) {
    SCOPED_TRACE(c.text);
    DrawList list = black();
    list.ui.push_back(words({100, 300, c.width, 200}, c.text, c.pixels, c.align));
    const auto shot = shoot(list);
    ASSERT_TRUE(shot);
    // Lines are runs of inked rows; the gap between them stays under a line's height.
    int lines = 0, widestGap = 0, gap = 0, bottom = -1;
    for (int y = 499; y >= 300; --y) {
      bool inked = false;
      for (int x = 100; x < 100 + int(c.width) && !inked; ++x) inked = shot->at(x, y).r >= 128;
      if (inked && (bottom < 0 || gap > 0)) ++lines;
      if (inked && bottom >= 0) widestGap = std::max(widestGap, gap);
      if (inked) {
        bottom = y;
        gap = 0;
      } else if (bottom >= 0) {
        ++gap;
      }
    }
    EXPECT_EQ(lines, 2);
    EXPECT_LT(widestGap, int(c.pixels)) << "no empty line between the two";
  }
}

TEST_F(WindowBackendTest, ACentredLineIsCentredByItsWordsNotTheSpacesAtItsEnds) {
  DrawList list = black();
  list.ui.push_back(words({0, 300, 540, 200}, "DECORATE \n ROOM", 40, TextAlign::Center));
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  // Each line's inked columns, top line first.
  std::vector<glm::ivec2> spans;
  bool inLine = false;
  for (int y = 499; y >= 300; --y) {
    int left = 540, right = -1;
    for (int x = 0; x < 540; ++x)
      if (shot->at(x, y).r >= 128) left = std::min(left, x), right = std::max(right, x);
    if (right >= 0 && !inLine) spans.push_back({left, right});
    if (right >= 0) spans.back() = {std::min(spans.back().x, left), std::max(spans.back().y, right)};
    inLine = right >= 0;
  }
  ASSERT_EQ(spans.size(), 2u);
  for (const glm::ivec2& span : spans)
    EXPECT_NEAR((span.x + span.y) / 2.0f, 270.0f, 1.5f) << span.x << ".." << span.y;
}

TEST_F(WindowBackendTest, ALetterboxedListDrawsOnItsStageWithTheSideArtBesideAndWhatIsOnTheWindowOverBoth) {
  DrawList list;
  list.width = 270;  // a stage half the window's width, centred
  list.height = 960;
  list.stageOrigin = {135, 0};
  list.sides = {"red", "", {0, 0, 1, 1}};
  list.cameras.push_back(camera());
  list.ui.push_back(image({0, 0, 20, 20}, {0, 1, 0, 1}));
  // Reaching past the stage's left edge: clipped there, unless it is laid out on the window.
  list.ui.push_back(image({-40, 100, 80, 20}, {0, 0, 1, 1}));
  UiItem dim = image({-135, 900, 540, 60}, {1, 1, 0, 1});
  dim.onWindow = true;
  list.ui.push_back(dim);
  list.ui.push_back(image({-40, 200, 80, 20}, {0, 0, 1, 1}));
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(looksLike(shot->at(60, 480), {1, 0, 0, 1})) << "the left side's art";
  EXPECT_TRUE(looksLike(shot->at(480, 480), {1, 0, 0, 1})) << "the right side's art";
  EXPECT_TRUE(looksLike(shot->at(270, 480), kClear)) << "the camera clears only its stage";
  EXPECT_TRUE(looksLike(shot->at(145, 10), {0, 1, 0, 1}))
      << "the interface is laid out from the stage's corner";
  EXPECT_TRUE(looksLike(shot->at(130, 10), {1, 0, 0, 1}));
  for (int y : {110, 210}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(looksLike(shot->at(150, y), {0, 0, 1, 1}));
    EXPECT_TRUE(looksLike(shot->at(120, y), {1, 0, 0, 1}))
        << "clipped by the stage, before and after the window's";
  }
  for (int x : {5, 270, 535})
    EXPECT_TRUE(looksLike(shot->at(x, 930), {1, 1, 0, 1})) << "over the whole window at " << x;
}

TEST_F(WindowBackendTest, SideArtOfAGivenShapeRunsFromTheStagesEdgeOverItsPlainColour) {
  DrawList list;
  list.width = 270;
  list.height = 960;
  list.stageOrigin = {135, 0};
  // 48 pixels wide on a window 960 high; the right side's picture is missing, so it draws as white.
  list.sides = {"red", "no-such-side", {0, 0, 1, 1}, 0.05f};
  list.cameras.push_back(camera());
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  for (int x : {95, 130}) EXPECT_TRUE(looksLike(shot->at(x, 480), {1, 0, 0, 1})) << "the art at " << x;
  for (int x : {410, 445})
    EXPECT_TRUE(looksLike(shot->at(x, 480), {1, 1, 1, 1})) << "the right side's at " << x;
  for (int x : {10, 80, 460, 530})
    EXPECT_TRUE(looksLike(shot->at(x, 480), {0, 0, 1, 1})) << "the colour at " << x;
  EXPECT_EQ(log_.count(log::Level::Warning, {"no-such-side"}), 1u);
}

TEST_F(WindowBackendTest, MissingFontWarnsOnceAndDrawsNoText) {
  fs::remove(root_ / "fonts" / "DejaVuSans.ttf");
  DrawList list = black();
  list.ui.push_back(words({0, 0, 540, 960}, "Nobody reads this", 16, TextAlign::Center));
  window_->render(list);
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  for (int y = 0; y < 960; y += 4) {
    for (int x = 0; x < 540; x += 4) ASSERT_TRUE(looksLike(shot->at(x, y), {0, 0, 0, 1})) << x << "," << y;
  }
  EXPECT_EQ(log_.count(log::Level::Warning, {"DejaVuSans.ttf"}), 1u);
}

// A font that is there but cannot be loaded would open a game with no text at all: the window does not
// open, and says which file is at fault.
TEST_F(WindowBackendTest, AFontThatCannotBeLoadedKeepsTheWindowShut) {
  window_.reset();
  const fs::path font = root_ / "fonts" / "DejaVuSans.ttf";
  std::ofstream(font, std::ios::trunc).flush();
  EXPECT_THAT(
      [&] {
        WindowBackend(WindowBackend::kDefaultWidth, WindowBackend::kDefaultHeight, "Soulgate test", root_);
      },
      ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr("the font " + font.string())));
}

// Opaque pieces are drawn in batches of up to 96, each batch in one call with every piece moved by its own
// matrix; a run of interface quads of one picture is one call too. Every piece must still show where it
// stands and lit from its front: the mirrored ones (stored wound the other way) and quads seen from the
// back (a second copy facing away) included.
TEST_F(WindowBackendTest, ManyPiecesDrawInAFewCallsAndEachShowsLitWhereItStands) {
  DrawList list = black();
  list.width = 540;
  list.height = 960;
  CameraView& view = list.cameras[0];
  const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<glm::vec3> centres;
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 12; ++column) {
      const int n = row * 12 + column;
      const glm::vec3 at{-1.1f + 0.2f * column, -1.1f + 0.2f * row, 0.0f};
      DrawMesh piece = box(at, glm::vec3(0.15f), colors[n % 3]);
      if (n % 7 == 3) piece.model = glm::scale(piece.model, {-1.0f, 1.0f, 1.0f});
      if (n % 11 == 5) {
        piece.shape.kind = MeshShape::Kind::Quad;
        piece.model = glm::rotate(piece.model, glm::radians(180.0f), {0.0f, 1.0f, 0.0f});
      }
      view.meshes.push_back(piece);
      centres.push_back(at);
    }
  }
  for (int i = 0; i < 10; ++i) list.ui.push_back(image({10.0f + 20 * i, 10, 16, 16}, {1, 1, 1, 1}, "red"));

  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  const glm::mat4 toClip =
      glm::perspective(glm::radians(view.fovY), 540.0f / 960.0f, view.nearZ, view.farZ) * view.view;
  for (size_t n = 0; n < centres.size(); ++n) {
    const glm::vec4 clip = toClip * glm::vec4(centres[n], 1.0f);
    const int x = int((clip.x / clip.w + 1.0f) * 270.0f), y = int((clip.y / clip.w + 1.0f) * 480.0f);
    const Rgb seen = shot->at(x, y);
    const int channel[] = {seen.r, seen.g, seen.b};
    SCOPED_TRACE("piece " + std::to_string(n) + " at pixel " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_GT(channel[n % 3], 150) << "its lit front";
    EXPECT_LT(channel[(n + 1) % 3] + channel[(n + 2) % 3], 20);
  }
  EXPECT_TRUE(looksLike(shot->at(100, 18), {1, 0, 0, 1}));

  const RenderStats stats = window_->renderStats();
  EXPECT_EQ(stats.drawCalls, 3) << "two batches of pieces and one run of quads";
  int quads = 0;
  for (const DrawMesh& piece : view.meshes) quads += piece.shape.kind == MeshShape::Kind::Quad;
  EXPECT_EQ(stats.triangles, (144 - quads) * 12 + quads * 4 + 10 * 2) << "a quad piece has its back too";
}

// Round pieces far away are built with fewer segments; their outline must still be round, and near ones
// must keep every segment they were given.
TEST_F(WindowBackendTest, AFarSphereCostsFewerTrianglesAndStillCoversItsCircle) {
  struct Case {
    float distance;
    int segments;
    bool fewer;
  };
  // Near, the sphere is about 170 pixels across and needs more than its 24 segments; far, about 21.
  for (const Case c : {Case{5.0f, 24, false}, Case{40.0f, 48, true}}) {
    SCOPED_TRACE("sphere " + std::to_string(c.distance) + " units away");
    DrawList list = black();
    CameraView& view = list.cameras[0];
    view.view = glm::lookAt(glm::vec3(0, 0, c.distance), glm::vec3(0), glm::vec3(0, 1, 0));
    DrawMesh sphere = box({0, 0, 0}, glm::vec3(1.0f), {1, 1, 1, 1});
    sphere.shape.kind = MeshShape::Kind::Sphere;
    sphere.shape.radius = 1.0f;
    sphere.shape.segments = c.segments;
    view.meshes.push_back(sphere);
    const auto shot = shoot(list);
    ASSERT_TRUE(shot);

    // Half as many rings as segments, strips of two triangles a segment, one at each pole.
    const int own = c.segments * (c.segments / 2) * 2 - 2 * c.segments;
    const int triangles = window_->renderStats().triangles;
    if (c.fewer) {
      EXPECT_LT(triangles, own / 4);
    } else {
      EXPECT_EQ(triangles, own);
    }
    // The circle it should cover, in pixels, from the same projection the renderer uses.
    const float pixelsPerUnit = 480.0f / std::tan(glm::radians(view.fovY) / 2.0f);
    const float radius = pixelsPerUnit / std::sqrt(c.distance * c.distance - 1.0f);
    int covered = 0;
    for (int y = 0; y < shot->height(); ++y)
      for (int x = 0; x < shot->width(); ++x) covered += shot->at(x, y).r > 40;
    const float circle = glm::pi<float>() * radius * radius;
    // A coarse polygon loses its segments' caps: a hexagon would miss 17% of the circle.
    EXPECT_NEAR(float(covered), circle, circle * 0.03f + glm::pi<float>() * radius);
  }
}

// An opaque piece wholly behind nearer ones costs nothing: it is left out, the frame is the frame
// without it, and the frame it peeks out in shows it again. One that peeks out is drawn all along.
TEST_F(WindowBackendTest, APieceHiddenBehindAnotherIsLeftOutUntilItPeeksOut) {
  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  auto ball = [](glm::vec3 at, glm::vec4 color) {
    DrawMesh mesh = box(at, glm::vec3(1.0f), color);
    mesh.shape.kind = MeshShape::Kind::Sphere;
    mesh.shape.radius = 0.4f;
    return mesh;
  };
  DrawList list = black();
  list.width = 540;
  list.height = 960;
  std::vector<DrawMesh>& meshes = list.cameras[0].meshes;
  meshes = {ball({0, 0, -2}, green), box({0, 0, 1}, {2, 2, 0.2f}, red), ball({1.6f, 0, -2}, blue)};
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  const RenderStats stats = window_->renderStats();
  EXPECT_EQ(stats.piecesHidden, 1);
  EXPECT_EQ(shot->count({0, 255, 0}, shot->whole(), 120), 0);
  EXPECT_GT(shot->count({0, 0, 255}, shot->whole(), 120), 100) << "the ball that peeks out";

  DrawList without = list;
  without.cameras[0].meshes.erase(without.cameras[0].meshes.begin());
  const auto alone = shoot(without);
  ASSERT_TRUE(alone);
  EXPECT_EQ(window_->renderStats().triangles, stats.triangles);
  int differing = 0;
  for (int y = 0; y < shot->height(); ++y)
    for (int x = 0; x < shot->width(); ++x) {
      const Rgb a = shot->at(x, y), b = alone->at(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differing, 0) << "the same frame as without it";

  meshes[1].model = glm::translate(glm::mat4(1.0f), {-0.9f, 0, 1});  // the wall steps aside
  const auto uncovered = shoot(list);
  ASSERT_TRUE(uncovered);
  EXPECT_EQ(window_->renderStats().piecesHidden, 0);
  EXPECT_GT(uncovered->count({0, 255, 0}, uncovered->whole(), 120), 100) << "back in the frame it shows";
}

// Texts share a text page sampled on a second texture unit, so pictures, texts and plain quads
// interleaved in the interface are one run. When one frame's texts overflow the page, a new one starts;
// a text queued before that still draws from the page it was queued from.
// A round outline may miss its circle by a pixel of a 960-pixel-high view: a view twice as high draws
// the same sphere with the same triangles, a smaller one with no fewer than a pixel allows.
TEST_F(WindowBackendTest, ASphereCostsTheSameTrianglesOnAScreenTwiceAsHigh) {
  SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdlWindow, nullptr);
  auto trianglesAt = [&](glm::ivec2 size) {
    SDL_SetWindowSize(sdlWindow, size.x, size.y);
    InputFrame previous, next;
    window_->poll(previous, next);
    DrawList list = black();
    DrawMesh ball = box({0, 0, 0}, glm::vec3(1.0f), {1, 1, 1, 1});
    ball.shape.kind = MeshShape::Kind::Sphere;
    ball.shape.radius = 1.0f;
    ball.shape.segments = 64;
    list.cameras[0].meshes = {ball};
    window_->render(list);
    return window_->renderStats().triangles;
  };
  const int small = trianglesAt({270, 480}), usual = trianglesAt({540, 960}),
            large = trianglesAt({1080, 1920});
  EXPECT_EQ(large, usual);
  EXPECT_LT(small, usual);
}

TEST_F(WindowBackendTest, InterleavedTextsAndPicturesEachShowInFewRunsAndAFullTextPageCorruptsNothingQueued) {
  DrawList list = black();
  list.width = 540;
  list.height = 960;
  list.ui.push_back(image({10, 10, 40, 40}, {1, 1, 1, 1}, "red"));
  list.ui.push_back(words({60, 10, 200, 40}, "Judge", 30, TextAlign::Left));
  list.ui.push_back(image({270, 10, 40, 40}, {0, 1, 0, 1}));
  list.ui.push_back(words({320, 10, 200, 40}, "Heaven", 30, TextAlign::Left));
  list.ui.push_back(image({10, 60, 40, 40}, {1, 1, 1, 1}, "red"));
  {
    const auto shot = shoot(list);
    ASSERT_TRUE(shot);
    // Outside the browser a run holds pictures or texts, and the plain quad joins the texts': three runs.
    EXPECT_EQ(window_->renderStats().drawCalls, 3);
    // Each run's program samples what its quads show: the pictures are red, the plain quad green, and the
    // texts letters (white ink with black between), not white boxes.
    const auto shows = [&](int x, int y, Rgb colour) {
      const Rgb p = shot->at(x, y);
      return std::abs(p.r - colour.r) < 8 && std::abs(p.g - colour.g) < 8 && std::abs(p.b - colour.b) < 8;
    };
    EXPECT_TRUE(shows(30, 30, {255, 0, 0}));
    EXPECT_TRUE(shows(30, 80, {255, 0, 0}));
    EXPECT_TRUE(shows(290, 30, {0, 255, 0}));
    const std::vector<DrawnText> drawn = window_->drawnTexts();
    for (const size_t i : {size_t(1), size_t(3)}) {
      const glm::vec4 ink = drawn[i].ink;
      int white = 0, black = 0;
      for (int y = int(ink.y); y < int(ink.y + ink.w); ++y) {
        for (int x = int(ink.x); x < int(ink.x + ink.z); ++x) {
          const Rgb p = shot->at(x, y);
          white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
          black += p.r < 40 && p.g < 40 && p.b < 40 ? 1 : 0;
        }
      }
      EXPECT_GT(white, 100) << list.ui[i].text;
      EXPECT_GT(black, 100) << list.ui[i].text;
    }
  }

  // The first text is queued, then texts enough for several first pages (invisible, but each takes its
  // place on the page), then a last one: it lands on a page started during this frame.
  list.ui.push_back(words({0, 400, 540, 100}, "The first soul", 40, TextAlign::Center));
  for (int i = 0; i < 120; ++i) {
    UiItem filler = words({0, 200, 540, 60}, "Soul number " + std::to_string(i), 40, TextAlign::Center);
    filler.color.a = 0.0f;
    list.ui.push_back(filler);
  }
  list.ui.push_back(words({0, 600, 540, 100}, "The last soul", 40, TextAlign::Center));
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "the frame that fills the page" : "the next frame");
    const auto shot = shoot(list);
    ASSERT_TRUE(shot);
    const std::vector<DrawnText> drawn = window_->drawnTexts();
    for (const size_t i : {size_t(5), list.ui.size() - 1}) {
      const glm::vec4 ink = drawn[i].ink;
      int white = 0, other = 0;
      for (int y = int(ink.y); y < int(ink.y + ink.w); ++y) {
        for (int x = int(ink.x); x < int(ink.x + ink.z); ++x) {
          const Rgb p = shot->at(x, y);
          if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
          if (std::abs(p.r - p.g) > 8 || std::abs(p.g - p.b) > 8) ++other;
        }
      }
      EXPECT_GT(white, 150) << list.ui[i].text << " shows";
      EXPECT_EQ(other, 0) << list.ui[i].text << " shows nothing but white text on black";
    }
    int stray = 0;  // the invisible texts leave their rows black
    for (int y = 200; y < 260; ++y)
      for (int x = 0; x < 540; x += 2) stray += shot->at(x, y).r > 0 ? 1 : 0;
    EXPECT_EQ(stray, 0);
  }
  EXPECT_EQ(log_.count(log::Level::Warning) + log_.count(log::Level::Error), 0u);
}

// GL as a driver that gives the next texture made the lowest free name, a freed one's included, as many
// drivers do (Mesa's and the browser's here never give one out twice): the renderer sees names of this
// table's, each standing for one of the real driver's.
struct ReusedTextureNames {
  static inline GlFunctions real;
  static inline std::map<GLuint, GLuint> names;  // the renderer's name -> the real one

  static GlFunctions make() {
    real = GlFunctions::load();
    names.clear();
    GlFunctions gl = real;
    gl.GenTextures = [](GLsizei n, GLuint* made) {
      for (GLsizei i = 0; i < n; ++i) {
        GLuint name = 1;
        while (names.count(name)) ++name;
        real.GenTextures(1, &names[name]);
        made[i] = name;
      }
    };
    gl.DeleteTextures = [](GLsizei n, const GLuint* freed) {
      for (GLsizei i = 0; i < n; ++i) {
        if (!names.count(freed[i])) continue;
        real.DeleteTextures(1, &names[freed[i]]);
        names.erase(freed[i]);
      }
    };
    gl.BindTexture = [](GLenum target, GLuint name) { real.BindTexture(target, toReal(name)); };
    gl.FramebufferTexture2D = [](GLenum target, GLenum attachment, GLenum kind, GLuint name, GLint level) {
      real.FramebufferTexture2D(target, attachment, kind, toReal(name), level);
    };
    return gl;
  }
  static GLuint toReal(GLuint name) {
    const auto found = names.find(name);
    return found == names.end() ? 0 : found->second;
  }
};

// Quads sample their pictures and texts from a few texture units, which keep what they hold from one
// draw call to the next. Each case draws frames of pictures in a row (texts between them), on a driver
// that gives freed names out again; every picture must show its own colour, whichever unit it got and
// whatever that unit held before.
TEST_F(WindowBackendTest, EachPictureShowsItsOwnColourWhateverTheTextureUnitsHeldBefore) {
  const std::vector<glm::vec4> colours = {
      {1, 0, 0, 1}, {0, 1, 0, 1},    {0, 0, 1, 1},    {1, 1, 0, 1},       {1, 0, 1, 1},
      {0, 1, 1, 1}, {1, 0.5f, 0, 1}, {0.5f, 0, 1, 1}, {0.5f, 0.5f, 0, 1}, {0, 0.5f, 0.5f, 1}};
  for (size_t i = 0; i < colours.size(); ++i)
    ASSERT_NO_FATAL_FAILURE(saveSprite("c" + std::to_string(i), colours[i]));
  struct Frame {
    std::uint64_t scene;
    std::vector<int> pictures;  // by colour, in the interface, left to right, then row by row
    int repeat = 1;             // drawn as many frames in a row (the last one is checked)
    std::vector<int> backdrop =
        {};  // pictures in the 3D scene, flattened into the backdrop (which frees them)
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const int settle = SpriteCache::kSettleFrames;
  const std::vector<Case> cases = {
      {"more pictures than a run has units", {{1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}}},
      {"pictures coming back after the units ran out", {{1, {0, 1, 2, 3, 4, 0, 5, 1, 6, 2, 0, 7}}}},
      {"the same pictures in another order the next frame", {{1, {0, 1, 2, 3}}, {1, {3, 2, 1, 0, 4}}}},
      // The first scene's pictures are freed between frames, once the second has settled.
      {"pictures loaded after others were freed with their scene",
       {{1, {0, 1, 2, 3, 4, 5}}, {2, {9}, settle + 1}, {2, {6, 7, 8, 9, 0, 1}}}},
      // The backdrop's pictures are drawn into it and freed before the interface is drawn.
      {"pictures loaded in the frame that flattened the backdrop",
       {{1, {1, 2, 3}, 1, {0, 9}}, {1, {4, 1, 5}, 1, {0, 9}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen({});  // its context; the renderer under test is another on it
    const GlFunctions gl = ReusedTextureNames::make();
    const bool es = std::string(reinterpret_cast<const char*>(gl.GetString(GL_VERSION))).find("OpenGL ES") !=
                    std::string::npos;
    auto renderer = std::make_unique<GlRenderer>(gl, es, root_, AntiAliasing::Off);
    for (const Frame& frame : c.frames) {
      DrawList list = black();
      list.width = 540;
      list.height = 960;
      list.scene = frame.scene;
      for (const int shown : frame.backdrop) {
        DrawPicture picture;
        picture.sprite = "c" + std::to_string(shown);
        picture.model = glm::translate(glm::mat4(1.0f), {float(shown) / 5.0f, -1, 0});
        picture.backdrop = true;
        list.cameras[0].pictures.push_back(picture);
      }
      for (size_t i = 0; i < frame.pictures.size(); ++i) {
        const float x = 10.0f + 50.0f * float(i % 10), y = 10.0f + 100.0f * float(i / 10);
        list.ui.push_back(image({x, y, 40, 40}, {1, 1, 1, 1}, "c" + std::to_string(frame.pictures[i])));
        if (i % 3 == 1) list.ui.push_back(words({x, y + 50, 40, 40}, std::to_string(i), 20, TextAlign::Left));
      }
      for (int k = 0; k < frame.repeat; ++k) renderer->render(list, {540, 960}, {540, 960});
      for (size_t i = 0; i < frame.pictures.size(); ++i) {
        const int x = 30 + 50 * int(i % 10), y = 30 + 100 * int(i / 10);
        unsigned char pixel[4] = {};
        gl.ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_TRUE(looksLike({pixel[0], pixel[1], pixel[2]}, colours[size_t(frame.pictures[i])]))
            << "picture " << i << " (c" << frame.pictures[i] << ") of scene " << frame.scene;
      }
    }
    renderer.reset();
  }
  EXPECT_EQ(log_.count(log::Level::Warning) + log_.count(log::Level::Error), 0u);
}

TEST_F(WindowBackendTest, SeeThroughMeshShowsTheOpaqueOneBehindItWhateverTheListOrder) {
  DrawList list = black();
  CameraView& view = list.cameras[0];
  view.meshes.push_back(box({0, 0, 1}, glm::vec3(1.0f), {1, 0, 0, 0.5f}));   // in front, listed first
  view.meshes.push_back(box({0, 0, -1}, glm::vec3(3.0f), {0, 0, 1, 1.0f}));  // behind
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  const Rgb mixed = shot->at(270, 480);
  EXPECT_GT(mixed.r, 40);
  EXPECT_GT(mixed.b, 40);
  EXPECT_LT(mixed.g, 10);
}

TEST_F(WindowBackendTest, PictureShowsFromBothSidesAndAMissingOneDrawsItsTintWithOneWarning) {
  for (float turn : {0.0f, 180.0f}) {
    DrawList list;
    CameraView view = camera();
    DrawPicture picture;
    picture.sprite = "red";
    picture.size = {2, 2};
    picture.model = glm::rotate(glm::mat4(1.0f), glm::radians(turn), glm::vec3(0, 1, 0));
    view.pictures.push_back(picture);
    picture.sprite = "no-such-picture";
    picture.tint = {0, 0, 1, 1};
    picture.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 2.2f, 0));
    view.pictures.push_back(picture);
    list.cameras.push_back(view);
    const auto shot = shoot(list);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(looksLike(shot->at(270, 480), {1, 0, 0, 1})) << "turned " << turn;
    EXPECT_TRUE(looksLike(shot->at(270, 780), {0, 0, 1, 1})) << "turned " << turn;
  }
  EXPECT_EQ(log_.count(log::Level::Warning, {"no-such-picture"}), 1u);
}

TEST_F(WindowBackendTest, SpriteNamesCannotLeaveTheSpritesFolder) {
  fs::copy_file(root_ / "sprites" / "red.png", root_ / "outside.png");
  DrawList list;
  list.cameras.push_back(camera());
  list.ui.push_back(image({0, 0, 540, 960}, {0, 1, 0, 1}, "../outside"));
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(looksLike(shot->at(270, 480), {0, 1, 0, 1}));
  EXPECT_EQ(log_.count(log::Level::Warning, {"../outside"}), 1u);
}

TEST_F(WindowBackendTest, ResizingMovesTheViewportAndTheSizeAlong) {
  SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdlWindow, nullptr);
  SDL_SetWindowSize(sdlWindow, 300, 400);
  InputFrame previous, next;
  window_->poll(previous, next);
  ASSERT_EQ(window_->width(), 300);
  ASSERT_EQ(window_->height(), 400);
  DrawList list;
  list.width = 300;
  list.height = 400;
  list.cameras.push_back(camera());
  list.ui.push_back(image({250, 350, 50, 50}, {1, 1, 0, 1}));
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 300);
  EXPECT_EQ(shot->height(), 400);
  EXPECT_TRUE(looksLike(shot->at(299, 399), {1, 1, 0, 1}));
  EXPECT_TRUE(looksLike(shot->at(240, 340), kClear));
}

// The frame is drawn into buffers of the renderer's own, which follow the window's size: their depth
// keeps a near square in front of a far one listed after it (the window itself has no depth buffer).
// Multisampling, asked for with --aa, and the FXAA pass give the square's slanted edges in-between
// shades; without either, its edges are hard.
TEST_F(WindowBackendTest, FramesHaveDepthAndTheEdgesTheAntialiasingGivesAtEverySize) {
  for (const AntiAliasing aa : {AntiAliasing::Msaa, AntiAliasing::Fxaa, AntiAliasing::Off}) {
    RenderOptions options;
    options.antiAliasing = aa;
    reopen(options);
    EXPECT_EQ(log_.count(log::Level::Info, {std::string("antialiasing ") + nameOf(window_->antiAliasing()),
                                            "(asked for with --aa)"}),
              1u)
        << "the log says which antialiasing is in use";
    if (window_->antiAliasing() != aa) {
      ADD_FAILURE() << nameOf(aa) << " does not work on this GL";
      continue;
    }
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(700, 1000)}) {
      SDL_SetWindowSize(sdlWindow, size.x, size.y);
      InputFrame previous, next;
      window_->poll(previous, next);
      ASSERT_EQ(window_->width(), size.x);
      DrawList list = black();
      list.width = size.x;
      list.height = size.y;
      DrawMesh square = box({0, 0, 1}, {1.6f, 1.6f, 1.0f}, {1, 1, 1, 1});
      square.shape.kind = MeshShape::Kind::Quad;
      square.model = glm::rotate(square.model, glm::radians(20.0f), {0.0f, 0.0f, 1.0f});
      DrawMesh behind = box({0, 0, -1}, {1.0f, 1.0f, 1.0f}, {0, 0, 1, 1});
      behind.shape.kind = MeshShape::Kind::Quad;
      list.cameras[0].meshes = {square, behind};
      const auto shot = shoot(list);
      ASSERT_TRUE(shot);
      ASSERT_EQ(shot->width(), size.x);
      const Rgb inside = shot->at(size.x / 2, size.y / 2);
      int whole = 0, between = 0, blue = 0;
      for (int y = 0; y < shot->height(); ++y) {
        for (int x = 0; x < shot->width(); ++x) {
          const Rgb p = shot->at(x, y);
          whole += std::abs(p.r - inside.r) <= 4;
          between += p.r > inside.r * 15 / 100 && p.r < inside.r * 85 / 100;
          blue += p.b > p.r + 20;
        }
      }
      const std::string at =
          std::string(nameOf(aa)) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
      EXPECT_EQ(blue, 0) << "the far square shows through the near one, " << at;
      ASSERT_GT(inside.r, 60) << "the square is lit, " << at;
      ASSERT_GT(whole, 1000);
      // Smoothed, about one pixel in two along the square's four edges is partly covered; hard edges
      // have none.
      const int side = static_cast<int>(std::sqrt(double(whole)));
      if (aa == AntiAliasing::Off) {
        EXPECT_LT(between, side / 4) << at;
      } else {
        EXPECT_GT(between, 4 * side / 3) << at;
      }
    }
  }
}

// Overdraw counts every fragment drawn, see-through or opaque, of the scene and of the interface, but
// not those that the depth test throws away, nor the clear; counting leaves the frame waiting to be
// shown as it was.
TEST_F(WindowBackendTest, OverdrawCountsTheFragmentsEachPixelTakes) {
  DrawList list = black();
  list.width = 540;
  list.height = 960;
  DrawMesh wall = box({0, 0, 0}, {100.0f, 100.0f, 1.0f}, {0, 0, 1, 1});  // covers the whole view
  wall.shape.kind = MeshShape::Kind::Quad;
  DrawMesh hidden = wall;  // right behind it
  hidden.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1));
  list.cameras[0].meshes = {wall, hidden};
  window_->render(list);
  EXPECT_NEAR(window_->countOverdraw(list), 1.0, 1e-9) << "the hidden wall fails the depth test";

  DrawMesh glass = wall;  // see-through, in front
  glass.color.a = 0.5f;
  glass.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1));
  list.cameras[0].meshes.push_back(glass);
  list.ui.push_back(image({0, 0, 270, 960}, {1, 0, 0, 1}));  // the left half
  list.ui.push_back(image({0, 0, 540, 960}, {1, 1, 1, 0}));  // faded out: no quad at all
  window_->render(list);
  const fs::path before = root_ / "before.png";
  ASSERT_TRUE(window_->screenshot(before));
  EXPECT_NEAR(window_->countOverdraw(list), 2.5, 1e-9);
  const auto after = [&] {
    const fs::path file = root_ / "after.png";
    EXPECT_TRUE(window_->screenshot(file));
    return std::make_unique<Picture>(file);
  }();
  const Picture shown(before);
  for (const glm::ivec2 at : {glm::ivec2(100, 480), glm::ivec2(400, 480)}) {
    const Rgb a = shown.at(at.x, at.y), b = after->at(at.x, at.y);
    EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << at.x << "," << at.y;
  }
  EXPECT_TRUE(looksLike(after->at(100, 480), {1, 0, 0, 1}));
}

// --debug-overdraw shows the counts in the window: green where two fragments fell on a pixel, yellow
// where three did.
TEST_F(WindowBackendTest, TheOverdrawHeatMapShowsTheCountsInTheirColours) {
  RenderOptions options;
  options.showOverdraw = true;
  reopen(options);
  DrawList list = black();
  list.width = 540;
  list.height = 960;
  list.ui.push_back(image({0, 0, 540, 960}, {1, 1, 1, 1}));
  list.ui.push_back(image({0, 0, 540, 480}, {1, 1, 1, 1}));
  list.ui.push_back(image({0, 0, 270, 480}, {1, 1, 1, 1}));
  list.ui.push_back(image({0, 0, 270, 480}, {1, 1, 1, 1}));
  const auto shot = shoot(list);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(looksLike(shot->at(270, 700), {0.08f, 0.12f, 0.55f, 1})) << "one";
  EXPECT_TRUE(looksLike(shot->at(400, 200), {0.1f, 0.65f, 0.2f, 1})) << "two";
  EXPECT_TRUE(looksLike(shot->at(100, 200), {1.0f, 0.55f, 0.0f, 1})) << "four";
}

// The pictures and the text page are counted as they load; the buffers the frames are drawn into
// apart, four times larger multisampled.
TEST_F(WindowBackendTest, TexturesAndTargetsAreCountedApart) {
  EXPECT_EQ(window_->textureBytes(), 0u);
  DrawList list = black();
  list.width = 540;
  list.height = 960;
  list.ui.push_back(image({0, 0, 100, 100}, {1, 1, 1, 1}, "red"));
  window_->render(list);
  // On a stage half as high as the pictures are baked for, the interface's are loaded at half size.
  EXPECT_EQ(window_->textureBytes(), 4u * 4u * 4u) << "the 8x8 picture, halved, without mipmaps";
  list.ui.push_back(words({0, 780, 540, 100}, "Welcome, soul", 40, TextAlign::Center));
  window_->render(list);
  EXPECT_GT(window_->textureBytes(), 4u * 4u * 4u) << "and the text page";
  const std::size_t pixels = 540u * 960u;
  for (const AntiAliasing aa : {AntiAliasing::Off, AntiAliasing::Msaa}) {
    RenderOptions options;
    options.antiAliasing = aa;
    reopen(options);
    window_->render(list);
    // Colour and depth, four bytes each a sample.
    EXPECT_EQ(window_->targetBytes(), pixels * 8u * std::size_t(std::max(1, window_->samples())))
        << nameOf(aa);
  }
}

// A camera's backdrop is drawn once into a picture and shown as one layer: the frame looks as it does
// drawn whole, each pixel of the backdrop takes one fragment, its solid things still hide what stands
// behind them, its own pictures are freed, and it is drawn again when it changes. (Unflattened, the
// wall and the glass over it are two fragments a pixel; the clear around them none.) So on a stage of the
// whole window and on one letterboxed in the window's middle half.
TEST_F(WindowBackendTest, ABackdropIsDrawnOnceAndShownAsOneLayer) {
  bool letterboxed = false;
  auto scene = [&letterboxed](bool marked, float wallX) {
    DrawList list = black();
    list.width = letterboxed ? 270 : 540;
    list.height = 960;
    if (letterboxed) {
      list.stageOrigin = {135, 0};
      list.sides = {"", "", {0, 0, 1, 1}};
    }
    CameraView& view = list.cameras[0];
    view.clearColor = kClear;
    DrawMesh wall = box({wallX, 0, 0}, {2.0f, 2.0f, 1.0f}, {0, 1, 0, 1});
    wall.shape.kind = MeshShape::Kind::Quad;
    wall.backdrop = marked;
    DrawPicture glass;  // see-through, over the whole wall
    glass.sprite = "red";
    glass.size = {3, 3};
    glass.tint = {1, 1, 1, 0.5f};
    glass.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 0.5f));
    glass.backdrop = marked;
    DrawMesh hidden = box({0, 0, -1}, {0.5f, 0.5f, 1.0f}, {0, 0, 1, 1});  // behind the wall, not marked
    hidden.shape.kind = MeshShape::Kind::Quad;
    DrawMesh front = box({0, -0.6f, 1}, {0.4f, 0.4f, 1.0f}, {1, 1, 1, 1});  // before it, not marked
    front.shape.kind = MeshShape::Kind::Quad;
    view.meshes = {wall, hidden, front};
    view.pictures = {glass};
    return list;
  };
  // Pixels of two pictures further apart than a rounding.
  auto differing = [](const Picture& a, const Picture& b, int row = -1) {
    int n = 0;
    for (int y = row < 0 ? 0 : row; y < (row < 0 ? a.height() : row + 1); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        const Rgb p = a.at(x, y), q = b.at(x, y);
        n += std::abs(p.r - q.r) > 3 || std::abs(p.g - q.g) > 3 || std::abs(p.b - q.b) > 3;
      }
    }
    return n;
  };
  for (const bool stageInTheMiddle : {false, true}) {
    letterboxed = stageInTheMiddle;
    SCOPED_TRACE(letterboxed ? "letterboxed" : "the whole window");
    const auto whole = shoot(scene(false, 0.0f));
    ASSERT_TRUE(whole);
    DrawList frontOnly = scene(false, 0.0f);
    frontOnly.cameras[0].meshes.erase(frontOnly.cameras[0].meshes.begin(),
                                      frontOnly.cameras[0].meshes.begin() + 2);
    frontOnly.cameras[0].pictures.clear();
    const double front = window_->countOverdraw(frontOnly);
    const std::size_t targets = window_->targetBytes();

    const auto flat = shoot(scene(true, 0.0f));
    ASSERT_TRUE(flat);
    EXPECT_EQ(differing(*whole, *flat), 0) << "the flattened frame looks as the frame drawn whole";
    const Rgb centre = flat->at(270, 480);
    EXPECT_TRUE(centre.b < 10 && centre.r > 100 && centre.g > 60) << "the wall hides what is behind it";
    const double stage = letterboxed ? 0.5 : 1.0;  // of the window's pixels
    EXPECT_NEAR(window_->countOverdraw(scene(true, 0.0f)), stage + front, 1e-9);
    EXPECT_EQ(window_->targetBytes(), targets + std::size_t(stage * 540 * 960 * 4))
        << "the backdrop's picture is a target";
    EXPECT_EQ(window_->textureBytes(), 0u) << "the picture drawn into the backdrop is not held any more";

    const auto moved = shoot(scene(true, 1.0f));
    ASSERT_TRUE(moved);
    EXPECT_GT(differing(*moved, *flat, 480), 20) << "a moved wall is drawn again where it is now";
  }
}

TEST_F(WindowBackendTest, ScreenshotFailsWhenNoFrameIsWaitingOrTheFileCannotBeWritten) {
  EXPECT_FALSE(window_->screenshot(root_ / "before.png"));
  DrawList list;
  list.cameras.push_back(camera());
  window_->render(list);
  EXPECT_FALSE(window_->screenshot(root_ / "missing-folder" / "shot.png"));
  EXPECT_TRUE(window_->screenshot(root_ / "shot.png"));
  InputFrame previous, next;
  window_->poll(previous, next);  // shows the frame: the back buffer is not the frame any more
  EXPECT_FALSE(window_->screenshot(root_ / "after.png"));
  EXPECT_FALSE(fs::exists(root_ / "after.png"));
}

TEST_F(WindowBackendTest, PollReadsQueuedEvents) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 20;
  press.button.y = 30;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  InputFrame previous, next;
  const WindowEvents events = window_->poll(previous, next);
  EXPECT_TRUE(events.quit);
  EXPECT_TRUE(next.leftWentDown);
  EXPECT_EQ(next.mousePosition, glm::vec2(20, 960 - 1 - 30));
}

}  // namespace
}  // namespace sg
