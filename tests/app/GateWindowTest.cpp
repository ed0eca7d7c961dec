// The gate drawn in a real window (SDL's offscreen driver), read as the player sees it: the line of a
// wrong verdict shows in its colour with its words and is gone once the next card is up, and the card
// holds the widest name and the longest deed the lists can make, the name on one line, inside the card's
// plain part at every screen size the game ships for.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/LayoutReport.h"
#include "gate/GateFixture.h"
#include "gate/IdCardViewer.h"
#include "gate/TextWidth.h"
#include "platform/ScratchFolder.h"
#include "platform/backend/window/Screenshot.h"
#include "platform/backend/window/WindowBackend.h"
#include "platform/core/Stage.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Text.h"
#include "rules/TextHandler.h"

namespace {

namespace fs = std::filesystem;

using ::testing::Picture;
using ::testing::Rgb;

glm::vec4 rectOf(const nlohmann::json& r) { return {r[0], r[1], r[2], r[3]}; }

class GateWindowTest : public gate_testing::GateTest {
 protected:
  // The gate over a fresh store holding `keys`, in a window of this size, past its intro.
  void openIn(int width, int height, const gate_testing::Store& keys = {}) {
    window_.reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      window_ = std::make_unique<sg::WindowBackend>(width, height, "Soulgate test", SOULGATE_TEST_ASSETS);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no GL context here: " << e.what();
    }
    stage_ = sg::Stage::fit(width, height);
    openGate(keys);
    world->setScreenSize(stage_.size.x, stage_.size.y);
    playIntro();
  }
  void TearDown() override {
    window_.reset();
    GateTest::TearDown();
  }
  // Draws the frame as the runner does and returns its layout report, in window pixels.
  nlohmann::json draw() {
    list_ = sg::buildDrawList(*world);
    list_.stageOrigin = stage_.origin;
    window_->render(list_);
    return app::layoutReport(*world, list_, window_->drawnTexts(), {window_->width(), window_->height()});
  }
  std::unique_ptr<Picture> shoot(const std::string& name) {
    const fs::path file = scratch_.path() / (name + ".png");
    if (!window_->screenshot(file)) return nullptr;
    return std::make_unique<Picture>(file);
  }
  static const nlohmann::json* item(const nlohmann::json& report, const std::string& path) {
    for (const auto& i : report["items"])
      if (i["path"] == path) return &i;
    return nullptr;
  }

  sg::testing::ScratchFolder scratch_{"soulgate-gate-window"};
  std::unique_ptr<sg::WindowBackend> window_;
  sg::Stage stage_;
  sg::DrawList list_;
};

constexpr Rgb kPill{128, 10, 20};  // the line's plate, (0.5, 0.04, 0.08)

TEST_F(GateWindowTest, AWrongVerdictsLineShowsOverSatanAndGoesWithThePause) {
  for (const auto& [width, height] : {std::pair{540, 960}, {1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    openIn(width, height);
    if (!window_) return;
    tapScene();
    head().SetIdCard(turn().judge->Sample(true));
    swipe(-1);
    run(0.4);  // Satan is up
    const nlohmann::json report = draw();
    const auto shot = shoot("line");
    ASSERT_TRUE(shot);
    const nlohmann::json* pill = item(report, "UI/Canvas/Verdict/Pill");
    const nlohmann::json* words = item(report, "UI/Canvas/Verdict/Pill/Text");
    ASSERT_TRUE(pill && words);
    EXPECT_EQ((*words)["text"], "Innocent!");
    EXPECT_GE(double((*words)["fontPixels"]), 14.0);
    const glm::vec4 plate = rectOf((*pill)["rect"]);
    const double area = plate.z * plate.w;
    const int red = shot->count(kPill, plate);
    EXPECT_GT(red, 0.6 * area) << "the plate shows, not covered by Satan or anything else";
    EXPECT_GT(shot->count({255, 255, 255}, plate, 40), 0.03 * area) << "its words show on it";

    waitForNextCard();
    ASSERT_TRUE(cardOpen());
    draw();
    const auto after = shoot("after");
    ASSERT_TRUE(after);
    EXPECT_LT(after->count(kPill, after->whole()), 0.01 * area) << "gone with the pause";
  }
}

// The widest name with the longest deed: inside the card's plain part (x 330..920 and y 60..460 of its
// 960 x 480, the band above), the ink inside the text's box, no word cut, and the name on one line: the
// card is as tall as the same card with a one-word name at the same size.
TEST_F(GateWindowTest, TheWidestNameAndLongestDeedFitTheCardAtEverySize) {
  const std::string widest = "Dominique Hamphrey", deed = "Helped a granny cross the road once";
  for (const auto& [width, height] : {std::pair{540, 960},
                                      {720, 1280},
                                      {1080, 1920},
                                      {1080, 2400},
                                      {1536, 2048},
                                      {2048, 1536},
                                      {1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    openIn(width, height);
    if (!window_) return;
    IdCardViewer& card = component<IdCardViewer>("UI/Canvas/Card");
    sg::Text& text = component<sg::Text>("UI/Canvas/Card/Text");
    head().SetCrime(deed);
    head().ShowCrime(true);
    const auto inkOf = [&](const std::string& name, float font) {
      head().SetName(name);
      card.SetTexts(head());
      if (font > 0.0f) text.fontSize = font;
      return draw();
    };
    tapScene();
    run(0.6);  // slid all the way up
    const nlohmann::json report = inkOf(widest, 0.0f);
    const nlohmann::json* t = item(report, "UI/Canvas/Card/Text");
    const nlohmann::json* panel = item(report, "UI/Canvas/Card");
    ASSERT_TRUE(t && panel);
    ASSERT_NE(std::string((*t)["text"]).find(widest), std::string::npos);
    EXPECT_FALSE((*t)["splitWord"]);
    EXPECT_GE(double((*t)["fontPixels"]), 14.0);
    const glm::vec4 ink = rectOf((*t)["ink"]), box = rectOf((*t)["rect"]), c = rectOf((*panel)["rect"]);
    const glm::vec4 plain{c.x + c.z * 330 / 960, c.y + c.w * 20 / 480, c.z * 590 / 960, c.w * 400 / 480};
    const auto inside = [](glm::vec4 a, glm::vec4 b) {
      return a.x >= b.x - 1 && a.y >= b.y - 1 && a.x + a.z <= b.x + b.z + 1 && a.y + a.w <= b.y + b.w + 1;
    };
    EXPECT_TRUE(inside(ink, box)) << "the ink stays in the text's box";
    EXPECT_TRUE(inside(box, plain)) << "and the box in the card's plain part";
    EXPECT_GE(box.x + box.z - (ink.x + ink.z), 0.02f * box.z) << "with room to spare at the right";
    const float font = text.fontSize;
    const glm::vec4 shortInk = rectOf((*item(inkOf("Ed", font), "UI/Canvas/Card/Text"))["ink"]);
    EXPECT_NEAR(ink.w, shortInk.w, 2.0f) << "the widest name takes one line, as a one-word name does";
  }
}

// The card measures a name by the font's own advances: as wide as SDL_ttf draws it, for every name the
// lists can make and every deed, give or take the few thousandths of an em that a last letter's ink may
// reach past its advance (the card's margin is sixty thousandths).
TEST(CardFontWidths, TheEstimateIsNeverNarrowerThanTheFontDraws) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont((fs::path(SOULGATE_TEST_ASSETS) / sg::kFontFile).c_str(), 1000);
  ASSERT_TRUE(font) << TTF_GetError();
  std::vector<std::string> lines;
  for (const auto& firsts :
       {std::vector<std::string_view>(TextHandler::maleName.begin(), TextHandler::maleName.end()),
        std::vector<std::string_view>(TextHandler::femaleName.begin(), TextHandler::femaleName.end())})
    for (std::string_view first : firsts)
      for (std::string_view last : TextHandler::furnames)
        lines.push_back("\u2022 " + std::string(first) + " " + std::string(last));
  for (std::string_view act : TextHandler::goodActs) lines.emplace_back(act);
  for (std::string_view act : TextHandler::badActs) lines.emplace_back(act);
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
    ASSERT_GE(TextWidthEm(line) * 1000.0f, float(w) - 5.0f) << line;
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
