// Drags become at most one left or right swipe per press.
#include <limits>

#include "gate/Swipe.h"
#include "platform/EngineFixture.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"

namespace {

using sg::InputFrame;
using sg::TouchPhase;
using ::testing::ElementsAre;

// Feeds hand-made input frames to one Swipe component in a fresh world and records what it raises.
// The input helpers run one world frame per call, so each position in a test is a frame of its
// own.
class SwipeTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    swipe = world->create("Swipe")->addComponent<Swipe>();
    // Subscribed after the base SetUp, which builds the world that the static swipe state is used
    // with; the callback appends, so several swipes show up in order.
    Swipe::swipeDir.addCallback([this](int d) { raised.push_back(d); });
    world->step();  // first run
  }
  // Fills in the mouse alone, with no touches, whereas finger() reports both.
  void mouse(bool down, bool up, bool held, glm::vec2 at) {
    InputFrame in;
    in.leftWentDown = down;
    in.leftWentUp = up;
    in.leftHeld = held;
    in.mousePosition = at;
    stepWith(in);
  }
  // A press at `from` moving straight to each point in turn.
  void drag(glm::vec2 from, std::initializer_list<glm::vec2> path) {
    // No Ended frame is sent: a test can still look at the press, and has to end it itself if that
    // matters.
    finger(TouchPhase::Began, from);
    for (glm::vec2 p : path) finger(TouchPhase::Moved, p);
  }

  Swipe* swipe = nullptr;
  std::vector<int> raised;
};

// The threshold is 90 of the device's pixels: on the desktop a screen pixel is one, in a phone's browser
// (input in CSS pixels) 2.625 of them, where a drag of 34 pixels spans 89 of the device's and 35 span 92.
TEST_F(SwipeTest, TheThresholdIsMoreThan90DevicePixelsHorizontally) {
  struct Case {
    const char* name;
    float devicePixelRatio;
    glm::vec2 to;  // from (300, 300)
    std::vector<int> raised;
    bool stillDragging;
  };
  // Length and direction are judged apart. At 45 degrees the drag is 100 long but both parts are
  // equal, so it ends without a swipe; (10, 39) at 2.625 is about 106 device pixels long, yet
  // mostly vertical.
  const std::vector<Case> cases = {
      {"exactly 90 right", 1.0f, {390, 300}, {}, true},
      {"91 left", 1.0f, {209, 300}, {-1}, false},
      {"91 right", 1.0f, {391, 300}, {1}, false},
      {"100 at 45 degrees", 1.0f, {300 + 70.7107f, 300 + 70.7107f}, {}, false},
      {"mostly vertical", 1.0f, {330, 400}, {}, false},
      {"34 right at 2.625", 2.625f, {334, 300}, {}, true},
      {"35 left at 2.625", 2.625f, {265, 300}, {-1}, false},
      {"35 right at 2.625", 2.625f, {335, 300}, {1}, false},
      {"40 mostly vertical at 2.625", 2.625f, {310, 339}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world->setDevicePixelRatio(c.devicePixelRatio);
    raised.clear();
    drag({300, 300}, {c.to});
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(bool(Swipe::dragging), c.stillDragging);
    // Releases the finger, as the cases that stay below the threshold leave the press open for the
    // next one.
    finger(TouchPhase::Ended, c.to);
  }
}

TEST_F(SwipeTest, ARatioThatIsNoPositiveNumberMeasuresInScreenPixels) {
  for (float ratio :
       {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(ratio);
    world->setDevicePixelRatio(ratio);
    EXPECT_EQ(Swipe::threshold(), 90.0f);
  }
}

TEST_F(SwipeTest, APressGivesOneSwipeAtMostHoweverTheFingerMovesAfter) {
  // The first move is 100 to the left and uses up the press; the next lies 200 to the right of the
  // start and still raises nothing.
  drag({300, 300}, {{200, 300}, {500, 300}, {100, 300}});
  EXPECT_THAT(raised, ElementsAre(-1));
  finger(TouchPhase::Ended, {100, 300});
  drag({300, 300}, {{450, 300}});
  EXPECT_THAT(raised, ElementsAre(-1, 1));
}

TEST_F(SwipeTest, AnUpwardDragThatTurnsSidewaysEndsWithoutASwipe) {
  // 80 up, then sideways: at the first frame beyond 90 pixels the vertical part is still larger.
  drag({300, 300}, {{300, 380}, {345, 380}, {500, 380}});
  EXPECT_TRUE(raised.empty());
}

TEST_F(SwipeTest, OnlyTheFirstTouchCounts) {
  InputFrame in;
  in.touches = {{0, TouchPhase::Began, {300, 300}}, {1, TouchPhase::Began, {100, 100}}};
  stepWith(in);
  // The second finger travels 300 to the right, enough for a swipe if it were measured.
  in.touches = {{0, TouchPhase::Stationary, {300, 300}}, {1, TouchPhase::Moved, {400, 100}}};
  stepWith(in);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(Swipe::dragging);
  in.touches = {{0, TouchPhase::Moved, {150, 300}}, {1, TouchPhase::Ended, {400, 100}}};
  stepWith(in);
  EXPECT_THAT(raised, ElementsAre(-1));
}

TEST_F(SwipeTest, MouseDragsWorkToo) {
  mouse(true, false, true, {300, 300});
  EXPECT_TRUE(swipe->tap());
  mouse(false, false, true, {300, 350});
  EXPECT_FALSE(swipe->tap());
  EXPECT_EQ(swipe->swipeDelta(), glm::vec2(0, 50));
  // Now (120, 50) from the press: about 130 long and mostly horizontal.
  mouse(false, false, true, {420, 350});
  EXPECT_THAT(raised, ElementsAre(1));
  mouse(false, true, false, {420, 350});
  EXPECT_FALSE(Swipe::dragging);
}

TEST_F(SwipeTest, WithNoSubscribersNothingIsRaisedAndThePressStillEnds) {
  Swipe::swipeDir.clear();
  drag({300, 300}, {{100, 300}});
  EXPECT_FALSE(Swipe::dragging);
}

TEST_F(SwipeTest, NothingReachesTheGameUnderAModalCanvas) {
  sg::GameObject* overlay = world->create("Overlay");
  overlay->addComponent<sg::Canvas>()->modal = true;
  drag({300, 300}, {{100, 300}});
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(Swipe::dragging);
  world->destroy(overlay);
  // A frame passes without the overlay before the next press begins.
  world->step();
  drag({300, 300}, {{100, 300}});
  EXPECT_THAT(raised, ElementsAre(-1));
}

TEST_F(SwipeTest, ADisabledSwipeDoesNothing) {
  swipe->setEnabled(false);
  drag({300, 300}, {{100, 300}});
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(Swipe::dragging);
}

}  // namespace
