// The user interface: layout scaled from the reference resolution, and clicks that start and end on a
// button.
#include "dev/ClickCounter.h"
#include "platform/EngineFixture.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace sg::testing {
namespace {

class Ui : public EngineTest {
 protected:
  // Feeds one frame of mouse input holding either the down or the up, never both. A click
  // therefore takes two calls, and the two may have different positions.
  void press(glm::vec2 at, bool down) {
    InputFrame in;
    in.leftWentDown = down;
    in.leftWentUp = !down;
    in.leftHeld = down;
    in.mousePosition = at;
    stepWith(in);
  }
};

// Play is 400 x 200 units, centred 100 units above the bottom edge. On a 540 x 960 screen that
// halves to x 170 to 370 and y 50 to 150, so the tests use (270, 100) as a point on it and (270,
// 500) as one off it. Cover fills the canvas and comes after Play, so once made active it lies on
// top.
constexpr const char* kPanel =
    R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
  {"name": "Play", "components": [
     {"component": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
      "anchoredPosition": [0, 100], "size": [400, 200]},
     {"component": "Image"},
     {"component": "Button", "onClick": [{"target": "Counter", "component": "ClickCounter", "method": "Click"}]}]},
  {"name": "Cover", "active": false, "components": [
     {"component": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, {"component": "Image"}]}]},
  {"name": "Counter", "components": [{"component": "ClickCounter"}]}]})";

TEST_F(Ui, LayoutScalesFromTheReferenceResolution) {
  auto t = parse(kPanel);
  world->instantiate(*t);
  const UiRect* play = world->findByPath("Canvas/Play")->getComponent<UiRect>();
  struct Case {
    int w, h;
    glm::vec4 rect;
  };
  // The scale is the smaller of width / 1080 and height / 1920. The tablet gives 1.42 and 1.0667,
  // so 1.0667 is used: the button becomes 426.67 wide, centred on x 768, with its left edge at
  // 554.67.
  for (const Case& c :
       {Case{1080, 1920, {340, 100, 400, 200}}, Case{540, 960, {170, 50, 200, 100}},
        // A tablet: the reference height fits; the bottom-centre anchor follows the real width.
        Case{1536, 2048, {768 - 400 * 1.0667f / 2, 106.67f, 426.67f, 213.33f}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const glm::vec4 r = play->screenRect(c.w, c.h);
    // The expected numbers are rounded to two decimals, hence the tolerance.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.rect[i], 0.05f);
  }
}

TEST_F(Ui, AnObjectsScaleScalesItsRectangleAboutThePivotWithItsChildren) {
  // With no anchors given, both rectangles are placed from their parent's centre. Popup's 800 x
  // 400 halves to 400 x 200 around (540, 960). The child's offset of 200 becomes 100 and its size
  // 50, so its left edge is at 540 + 100 - 25 = 615.
  auto t = parse(R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
    {"name": "Popup", "scale": [0.5, 0.5, 1], "components": [{"component": "UiRect", "size": [800, 400]}],
     "children": [{"name": "Child", "components": [{"component": "UiRect", "anchoredPosition": [200, 0],
                                                    "size": [100, 100]}]}]}]}]})");
  world->instantiate(*t);
  const glm::vec4 popup = world->findByPath("Canvas/Popup")->getComponent<UiRect>()->screenRect(1080, 1920);
  EXPECT_EQ(popup, glm::vec4(540 - 200, 960 - 100, 400, 200));
  const glm::vec4 child =
      world->findByPath("Canvas/Popup/Child")->getComponent<UiRect>()->screenRect(1080, 1920);
  EXPECT_EQ(child, glm::vec4(540 + 100 - 25, 960 - 25, 50, 50));
  // A scale of zero on the parent must bring the child's width to zero too, though the child's own
  // scale is untouched.
  world->findByPath("Canvas/Popup")->setLocalScale(glm::vec3(0.0f));
  EXPECT_EQ(world->findByPath("Canvas/Popup/Child")->getComponent<UiRect>()->screenRect(1080, 1920).z, 0.0f);
}

// A 1280 x 720 window shows a 540 x 720 stage with 370 pixels of side art on each side.
TEST_F(Ui, AnElementOnTheWindowSpansTheSidesAtTheStagesScaleAndHidesWithItsParent) {
  // The stage's scale is the smaller of 540 / 1080 and 720 / 1920, which is 0.375. Positions stay
  // in stage coordinates, so the window begins at x -370 and ends at 540 + 370 = 910. Glow, 400
  // units wide, takes 150 pixels and starts at 760.
  auto t = parse(R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
    {"name": "Dim", "components": [{"component": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
                                    "onWindow": true}]},
    {"name": "Glow", "components": [{"component": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                                     "size": [400, 0], "onWindow": true}],
     "children": [{"name": "Rays", "components": [{"component": "UiRect", "size": [100, 100]}]}]},
    {"name": "Fill", "components": [{"component": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]},
    {"name": "Popup", "components": [{"component": "UiRect", "size": [800, 400]}],
     "children": [{"name": "Dim", "components": [{"component": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "size": [0, 0], "onWindow": true}]}]}]}]})");
  world->instantiate(*t);
  world->setScreenSize(540, 720);
  world->setWindowMargins({370, 0, 370, 0});
  auto placed = [&](const char* path) {
    return world->findByPath(path)->getComponent<UiRect>()->placement(540, 720);
  };
  EXPECT_EQ(placed("Canvas/Dim").rect, glm::vec4(-370, 0, 1280, 720));
  EXPECT_TRUE(placed("Canvas/Dim").onWindow);
  // Fill has the same anchors and size as Dim, so the flag alone makes the difference between the
  // two rectangles.
  EXPECT_EQ(placed("Canvas/Fill").rect, glm::vec4(0, 0, 540, 720)) << "the rest stays on the stage";
  EXPECT_FALSE(placed("Canvas/Fill").onWindow);
  const UiRect::Placement glow = placed("Canvas/Glow");
  EXPECT_NEAR(glow.rect.x, 910 - 400 * 0.375f, 1e-3f) << "at the window's right edge, at the stage's scale";
  EXPECT_NEAR(glow.rect.z, 400 * 0.375f, 1e-3f);
  // Rays does not set the flag itself; it takes it from Glow above it.
  EXPECT_TRUE(placed("Canvas/Glow/Rays").onWindow) << "what is under it is not clipped either";
  EXPECT_EQ(placed("Canvas/Popup/Dim").rect, glm::vec4(-370, 0, 1280, 720));
  // The inner Dim is measured against the window and not against Popup, yet it must still follow
  // Popup's scale down to nothing.
  world->findByPath("Canvas/Popup")->setLocalScale(glm::vec3(0.0f));
  EXPECT_EQ(placed("Canvas/Popup/Dim").rect.z, 0.0f) << "hidden with its popup";
}

TEST_F(Ui, AClickIsAPressThatStartsAndEndsOnTheButtonAndOneItCannotTakeIsRefused) {
  auto t = parse(kPanel);
  world->instantiate(*t);
  world->setScreenSize(540, 960);
  auto* counter = world->findByPath("Counter")->getComponent<dev::ClickCounter>();
  Button* play = world->findByPath("Canvas/Play")->getComponent<Button>();
  int refusals = 0;
  play->refused.addCallback([&] { ++refusals; });
  const glm::vec2 on{270, 100}, off{270, 500};
  struct Case {
    const char* name;
    bool interactable;
    glm::vec2 down, up;
    int clicks, refused;
  };
  // A refusal follows the same rule as a click: the press has to begin and end on the button. A
  // dimmed button that is only touched at one end of the press reports neither.
  for (const Case& c :
       {Case{"on and on", true, on, on, 1, 0}, Case{"on then off", true, on, off, 0, 0},
        Case{"off then on", true, off, on, 0, 0}, Case{"dimmed, on and on", false, on, on, 0, 1},
        Case{"dimmed, on then off", false, on, off, 0, 0},
        Case{"dimmed, off then on", false, off, on, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // The rows share one button and one counter, so both counts start again at zero for each.
    counter->clicks = refusals = 0;
    play->interactable = c.interactable;
    press(c.down, true);
    press(c.up, false);
    EXPECT_EQ(counter->clicks, c.clicks);
    EXPECT_EQ(refusals, c.refused);
  }
  // The press is judged when it ends: a button that became pressable meanwhile is clicked.
  counter->clicks = refusals = 0;
  // Dimmed at the down and pressable at the up: the result must be a click and no refusal.
  play->interactable = false;
  press(on, true);
  play->interactable = true;
  press(on, false);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(refusals, 0);
}

TEST_F(Ui, AShownImageOverAButtonBlocksItAndADisabledCanvasStopsIt) {
  auto t = parse(kPanel);
  world->instantiate(*t);
  auto* counter = world->findByPath("Counter")->getComponent<dev::ClickCounter>();
  const glm::vec2 on{270, 100};
  // Cover has an image but no button. Being on top is enough to take the press away from Play.
  world->findByPath("Canvas/Cover")->setActive(true);
  press(on, true);
  press(on, false);
  EXPECT_EQ(counter->clicks, 0);
  // Cover is hidden again first, so that the second zero can only come from the disabled canvas.
  world->findByPath("Canvas/Cover")->setActive(false);
  world->findByPath("Canvas")->getComponent<Canvas>()->setEnabled(false);
  press(on, true);
  press(on, false);
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_FALSE(world->findByPath("Canvas/Play")->getComponent<Button>()->canBeClicked());
}

// The game below the interface (a swipe, a tap on the scene) reads Input in its onFrame: a probe there
// counts the frames in which it saw any press, touch or key.
class PressOwnership : public Ui {
 protected:
  // The base SetUp has to run first, since it provides the world used here. The probe sits on a
  // root object outside the canvas and adds one for every frame whose input is not idle, so a
  // press the interface keeps leaves gameSaw unchanged.
  void SetUp() override {
    Ui::SetUp();
    world->instantiate(*parse(kPanel));
    world->setScreenSize(540, 960);
    record(world->create("Game"), "game")->whenFrame = [this](Recorder&) {
      if (!Input::frame().idle()) ++gameSaw;
    };
  }
  // The button's click takes it off the screen, as NEXT hides its popup and a close button its card.
  void hideButtonOnClick() {
    // The button goes inactive inside its own click, so the finger's end arrives when nothing is
    // left beneath it. That is the moment at which the press could slip through to the game.
    GameObject* play = world->findByPath("Canvas/Play");
    play->getComponent<Button>()->clicked.addCallback([play] { play->setActive(false); });
  }
  // A phone's tap: SDL gives the mouse down and up in the frame the finger lands, the finger's end a
  // frame later.
  void phoneTap(glm::vec2 at) {
    InputFrame land;
    land.mousePosition = at;
    // Down and up share this frame, so the click is already complete while the finger is still on
    // the glass.
    land.leftWentDown = land.leftWentUp = true;
    land.touches = {{0, TouchPhase::Began, at}};
    stepWith(land);
    InputFrame lift;
    lift.mousePosition = at;
    // The same finger id, 0, ties this end to the touch that began a frame earlier. No mouse
    // button changes here, so only the touch could give the press away.
    lift.touches = {{0, TouchPhase::Ended, at}};
    stepWith(lift);
  }
  int gameSaw = 0;
};

TEST_F(PressOwnership, APressThatBeginsOnAButtonIsTheButtonsFromStartToEnd) {
  hideButtonOnClick();
  auto* counter = world->findByPath("Counter")->getComponent<dev::ClickCounter>();
  const glm::vec2 on{270, 100}, off{270, 500};

  phoneTap(on);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(gameSaw, 0) << "the finger that clicked reached the game once the button was gone";

  // The tap's click hid the button, so it has to be shown again before a drag can begin on it.
  world->findByPath("Canvas/Play")->setActive(true);
  finger(TouchPhase::Began, on);
  // Each move adds 60 pixels to x. The second, at 390, is already past the button's right edge at
  // 370, and the last reaches 570, so the press stays the button's far outside its rectangle.
  for (int i = 1; i <= 5; ++i) finger(TouchPhase::Moved, on + glm::vec2(60.0f * float(i), 0.0f));
  finger(TouchPhase::Ended, on + glm::vec2(300.0f, 0.0f));
  EXPECT_EQ(gameSaw, 0) << "a drag that began on a button reached the game";

  // A press that begins off every button is the game's, from its first frame to its last.
  finger(TouchPhase::Began, off);
  finger(TouchPhase::Ended, off);
  // One frame for the start and one for the end. The click count below is still 1, from the tap:
  // the drag ended off the button and added none.
  EXPECT_EQ(gameSaw, 2);
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(PressOwnership, AButtonThatCannotBeClickedStillKeepsItsPress) {
  // Not being clickable stops the click but not the ownership: the press must not fall through to
  // the game behind a dimmed button.
  world->findByPath("Canvas/Play")->getComponent<Button>()->interactable = false;
  finger(TouchPhase::Began, {270, 100});
  finger(TouchPhase::Ended, {270, 100});
  EXPECT_EQ(gameSaw, 0);
  EXPECT_EQ(world->findByPath("Counter")->getComponent<dev::ClickCounter>()->clicks, 0);
}

TEST_F(PressOwnership, APressThatBeganUnderAModalCanvasOutlivesIt) {
  GameObject* cover = world->create("Cover");
  // The canvas has no image or button of its own, and the press at (270, 500) misses Play, so the
  // modal flag alone keeps it from the game. The sort order of 10 is there to place it above the
  // panel's canvas.
  cover->addComponent<Canvas>([](Canvas& c) {
    c.modal = true;
    c.sortOrder = 10;
  });
  // The whole press is the modal's, even when it goes away in the middle (its close button, its timer).
  finger(TouchPhase::Began, {270, 500});
  // Who owns a press is settled when it begins. The move and the end that follow still belong to
  // the canvas that has just gone, and only a new start is judged afresh.
  cover->setActive(false);
  finger(TouchPhase::Moved, {400, 500});
  finger(TouchPhase::Ended, {400, 500});
  EXPECT_EQ(gameSaw, 0);
  finger(TouchPhase::Began, {270, 500});
  EXPECT_EQ(gameSaw, 1) << "the next press is the game's again";
}

}  // namespace
}  // namespace sg::testing
