// The debug overlays: the frame-rate line and the rings under the fingers.
#include <gtest/gtest.h>

#include "dev/FpsLabel.h"
#include "dev/TouchIndicator.h"
#include "platform/EngineFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace {

// The rate is frames divided by seconds: 30 frames in 30 / 59.6 s give 59.6, shown as 60, and 30
// in 3 s give 10. Zero seconds has no quotient and zero frames no rate, so both give the dash.
TEST(FpsLabel, LineRoundsTheRateAndShowsADashWithoutOne) {
  struct Case {
    int frames;
    double seconds;
    const char* line;
  };
  for (const Case& c : {Case{30, 0.5, "Fps: 60"}, Case{30, 1.0 / 59.6 * 30, "Fps: 60"},
                        Case{30, 3.0, "Fps: 10"}, Case{30, 0.0, "Fps: -"}, Case{0, 1.0, "Fps: -"}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(dev::FpsLabel::Line(c.frames, c.seconds), c.line);
  }
}

class DebugOverlayTest : public sg::testing::EngineTest {};

TEST_F(DebugOverlayTest, TheLabelChangesOnlyEveryThirtyFrames) {
  sg::GameObject* o = world->create("Fps");
  o->addComponent<sg::Text>();
  o->addComponent<dev::FpsLabel>();
  // Its first frame counts too: 29 frames show the dash, the 30th the rate.
  for (int i = 0; i < dev::FpsLabel::kFrames - 1; ++i) world->step();
  EXPECT_EQ(o->getComponent<sg::Text>()->text, "Fps: -");
  world->step();
  // The rate itself is left open; only the prefix and the absence of the dash are checked.
  EXPECT_EQ(o->getComponent<sg::Text>()->text.rfind("Fps: ", 0), 0u);
  EXPECT_NE(o->getComponent<sg::Text>()->text, "Fps: -");
}

TEST_F(DebugOverlayTest, ARingFollowsEachFingerAndGoesWhenItLifts) {
  sg::GameObject* canvas = world->create("Overlay");
  canvas->addComponent<sg::Canvas>();  // 540 x 960 against 1080 x 1920: two units a pixel
  sg::GameObject* touches = world->create("Touches", canvas);
  // Anchors at opposite corners with no extra size stretch this rect over the whole canvas, so a
  // ring inside it can be placed anywhere on the screen.
  touches->addComponent<sg::UiRect>([](sg::UiRect& r) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
  });
  touches->addComponent<dev::TouchIndicator>();
  sg::GameObject* ring = world->create("Ring", touches);
  ring->addComponent<sg::UiRect>();
  // Starts hidden, so that the check after the first touch proves the indicator turned it on.
  ring->setActive(false);
  world->step();

  finger(sg::TouchPhase::Began, {100, 200});
  EXPECT_TRUE(ring->activeSelf());
  // At two units a pixel, the finger at (100, 200) becomes (200, 400) on the canvas.
  EXPECT_EQ(ring->getComponent<sg::UiRect>()->anchoredPosition, glm::vec2(200, 400));
  finger(sg::TouchPhase::Moved, {150, 250});
  // Converts back to pixels as left, top, width and height, so the middle is the corner plus half
  // the size.
  const glm::vec4 at = ring->getComponent<sg::UiRect>()->screenRect(540, 960);
  EXPECT_FLOAT_EQ(at.x + at.z / 2, 150.0f) << "the ring's middle is under the finger";
  EXPECT_FLOAT_EQ(at.y + at.w / 2, 250.0f);
  finger(sg::TouchPhase::Ended, {150, 250});
  EXPECT_FALSE(ring->activeSelf());
}

}  // namespace
