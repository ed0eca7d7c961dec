/*
 * Checks how SDL events turn into an InputFrame and into reports about the window, with no real
 * window or event queue behind them. Small helpers build the events, and frame() passes a list of
 * them to begin() and handle() and keeps the result as the previous frame of the next call. Held
 * buttons, fingers and keys therefore carry over within a test, and the order of its frame() calls
 * is part of what it checks. Window changes are read apart from the input, through
 * mapper.events(), after the frame that caused them.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backend/window/SdlEventMapper.h"

namespace sg {
namespace {

constexpr glm::ivec2 kWindow{101, 201};

// Feeds made-up SDL events through the mapper one frame at a time.
class SdlEventMapperTest : public ::testing::Test {
 protected:
  // Runs one frame with `events` and returns its input; the frame becomes the next one's `previous`.
  const InputFrame& frame(const std::vector<SDL_Event>& events = {}) {
    InputFrame next;
    mapper.begin(last, next);
    for (const SDL_Event& e : events) mapper.handle(e, kWindow, next);
    // Overwrites the member that every returned reference points to: a result bound by reference
    // shows the newer frame after the next call. Copy it, as the named key test does, to keep it
    // longer.
    last = next;
    return last;
  }

  // `x` and `y` are window pixels as SDL counts them, from the top left.
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // `x` and `y` are fractions of the window, as SDL reports touches, not pixels. The touch device
  // is the same for every finger, so only `id` tells them apart.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.5f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }
  static SDL_Event typed(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }
  // The scancode stands for the physical key and `sym` for what the layout makes of it. SDL marks
  // the further key-down events of a held key with `repeat`.
  static SDL_Event key(Uint32 type, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN, bool repeat = false) {
    SDL_Event e = typed(type);
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  // GoogleTest builds a new fixture for each test, so both members start with nothing held.
  SdlEventMapper mapper;
  InputFrame last;
};

TEST_F(SdlEventMapperTest, LeftButtonPressAndReleaseInOneFrameShowBothEdges) {
  // The button is up again when the frame ends, so comparing only the states before and after
  // would lose the click.
  const InputFrame& f =
      frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), mouseButton(SDL_MOUSEBUTTONUP, 10, 0)});
  EXPECT_TRUE(f.leftWentDown);
  EXPECT_TRUE(f.leftWentUp);
  EXPECT_FALSE(f.leftHeld);
}

TEST_F(SdlEventMapperTest, HeldButtonCarriesOverWithoutRepeatingItsEdge) {
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
  const InputFrame& held = frame();
  EXPECT_TRUE(held.leftHeld);
  EXPECT_FALSE(held.leftWentDown);
  // No event came in this frame, so the pointer is where the press left it: y is 201 - 1 - 20 =
  // 180.
  EXPECT_EQ(held.mousePosition, glm::vec2(10, kWindow.y - 1 - 20));
  const InputFrame& released = frame({mouseButton(SDL_MOUSEBUTTONUP, 30, 40)});
  EXPECT_TRUE(released.leftWentUp);
  EXPECT_FALSE(released.leftHeld);
}

TEST_F(SdlEventMapperTest, PositionsHaveTheirOriginBottomLeft) {
  SDL_Event motion = typed(SDL_MOUSEMOTION);
  motion.motion.x = 10;
  motion.motion.y = 0;
  EXPECT_EQ(frame({motion}).mousePosition, glm::vec2(10, kWindow.y - 1));
  const InputFrame& touched = frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f)});
  ASSERT_EQ(touched.touches.size(), 1u);
  EXPECT_NEAR(touched.touches[0].position.x, 50.0f, 1e-3f);
  EXPECT_NEAR(touched.touches[0].position.y, 150.0f, 1e-3f);
}

TEST_F(SdlEventMapperTest, OtherButtonsAreIgnored) {
  const InputFrame& f = frame({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)});
  EXPECT_FALSE(f.leftWentDown);
  EXPECT_FALSE(f.leftHeld);
}

TEST_F(SdlEventMapperTest, FingerGoesThroughEveryPhaseAndLeavesAfterEnding) {
  // Each step is one frame and its phase depends on the frames before it, so the steps cannot be
  // reordered.
  const std::pair<std::vector<SDL_Event>, TouchPhase> steps[] = {
      {{finger(SDL_FINGERDOWN, 5)}, TouchPhase::Began},
      {{}, TouchPhase::Stationary},
      {{finger(SDL_FINGERMOTION, 5, 0.6f)}, TouchPhase::Moved},
      {{finger(SDL_FINGERMOTION, 5, 0.6f)}, TouchPhase::Stationary},  // reported but not moved
      {{finger(SDL_FINGERUP, 5, 0.7f)}, TouchPhase::Ended},
  };
  for (const auto& [events, phase] : steps) {
    const InputFrame& f = frame(events);
    // Stops the test here if the finger is gone, since the next lines index the list.
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, phase);
    // The game sees a small id counted from 0, not SDL's 5.
    EXPECT_EQ(f.touches[0].fingerId, 0);
  }
  // The lift brings a position of its own: x ends at 0.7 * 100 = 70, not at the 60 of the last
  // motion.
  EXPECT_NEAR(last.touches[0].position.x, 0.7f * (kWindow.x - 1), 1e-3f);
  EXPECT_TRUE(frame().touches.empty());
}

TEST_F(SdlEventMapperTest, TapWithinOneFrameShowsBeganThenEnded) {
  // A touch shows one phase a frame, so the lift waits and appears as Ended in the next frame,
  // which has no events of its own. The finger leaves the list in the frame after that.
  const InputFrame& tapped = frame({finger(SDL_FINGERDOWN, 5), finger(SDL_FINGERUP, 5)});
  ASSERT_EQ(tapped.touches.size(), 1u);
  EXPECT_EQ(tapped.touches[0].phase, TouchPhase::Began);
  const InputFrame& after = frame();
  ASSERT_EQ(after.touches.size(), 1u);
  EXPECT_EQ(after.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(frame().touches.empty());
}

TEST_F(SdlEventMapperTest, FingersKeepOrderAndGetSmallIdsNotInUse) {
  frame({finger(SDL_FINGERDOWN, 1000), finger(SDL_FINGERDOWN, 2000)});
  ASSERT_EQ(last.touches.size(), 2u);
  EXPECT_EQ(last.touches[0].fingerId, 0);
  EXPECT_EQ(last.touches[1].fingerId, 1);
  // The first finger's id is still shown (Ended) this frame, so a new finger must not take it.
  frame({finger(SDL_FINGERUP, 1000), finger(SDL_FINGERDOWN, 3000)});
  ASSERT_EQ(last.touches.size(), 3u);
  EXPECT_EQ(last.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(last.touches[2].fingerId, 2);
  // The Ended frame is over, so id 0 is free and the new finger takes it. The list stays in order
  // of arrival, not of id, and reads 1, 2, 0.
  frame({finger(SDL_FINGERDOWN, 4000)});
  ASSERT_EQ(last.touches.size(), 3u);
  EXPECT_EQ(last.touches[0].fingerId, 1);
  EXPECT_EQ(last.touches[1].fingerId, 2);
  EXPECT_EQ(last.touches[2].fingerId, 0);
  EXPECT_EQ(last.touches[2].phase, TouchPhase::Began);
}

TEST_F(SdlEventMapperTest, GoingToTheBackgroundCancelsFingersAndIsReportedOnce) {
  frame({finger(SDL_FINGERDOWN, 1)});
  // Two events for one departure: together they make a single report, and the finger that was down
  // ends as Cancelled without an SDL_FINGERUP.
  const InputFrame& away = frame({typed(SDL_APP_WILLENTERBACKGROUND), typed(SDL_APP_DIDENTERBACKGROUND)});
  EXPECT_TRUE(mapper.events().background);
  ASSERT_EQ(away.touches.size(), 1u);
  EXPECT_EQ(away.touches[0].phase, TouchPhase::Cancelled);
  // Being minimised while already away is no new departure, so nothing is reported. The return
  // works the same way below: the first event reports it and the second is silent.
  frame({window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_FALSE(mapper.events().background);
  EXPECT_TRUE(last.touches.empty());
  frame({typed(SDL_APP_DIDENTERFOREGROUND)});
  EXPECT_TRUE(mapper.events().foreground);
  frame({window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_FALSE(mapper.events().foreground);
}

TEST_F(SdlEventMapperTest, WindowEventsReportTransitionsOnly) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    bool quit, background, foreground, focusLost = false;
  };
  const Case cases[] = {
      {"minimised", {window(SDL_WINDOWEVENT_MINIMIZED)}, false, true, false},
      {"restored while shown", {window(SDL_WINDOWEVENT_RESTORED)}, false, false, false},
      {"away and back in one frame",
       {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
       false,
       false,
       false},
      {"focus lost", {window(SDL_WINDOWEVENT_FOCUS_LOST)}, false, false, false, true},
      {"closed", {typed(SDL_QUIT)}, true, false, false},
  };
  for (const Case& c : cases) {
    // A new mapper for each case, because it remembers whether the window is away: after
    // "minimised", the event of "restored while shown" would count as a real return.
    SdlEventMapper fresh;
    InputFrame next;
    fresh.begin({}, next);
    for (const SDL_Event& e : c.events) fresh.handle(e, kWindow, next);
    const WindowEvents events = fresh.events();
    EXPECT_EQ(events.quit, c.quit) << c.name;
    // In the case that goes away and comes back, the frame ends as it began, so neither flag is
    // set.
    EXPECT_EQ(events.background, c.background) << c.name;
    EXPECT_EQ(events.foreground, c.foreground) << c.name;
    EXPECT_EQ(events.focusLost, c.focusLost) << c.name;
  }
}

TEST_F(SdlEventMapperTest, AnyKeyIsHeldUntilTheLastKeyIsReleased) {
  EXPECT_TRUE(frame({key(SDL_KEYDOWN, SDL_SCANCODE_A), key(SDL_KEYDOWN, SDL_SCANCODE_B)}).anyKeyHeld);
  EXPECT_TRUE(frame({key(SDL_KEYUP, SDL_SCANCODE_A)}).anyKeyHeld);
  // B was pressed in an earlier frame and is up at the end of this one, so it no longer counts.
  // The tap below differs: its press falls in the very frame that is checked.
  EXPECT_FALSE(frame({key(SDL_KEYUP, SDL_SCANCODE_B)}).anyKeyHeld);
  EXPECT_FALSE(frame().anyKeyHeld);
  EXPECT_TRUE(frame({key(SDL_KEYDOWN, SDL_SCANCODE_C), key(SDL_KEYUP, SDL_SCANCODE_C)}).anyKeyHeld)
      << "a tap shorter than a frame still counts";
}

// The game's keys are known by the layout's key code; Android's back key is Escape. Each is pressed once
// when it goes down, however long it is held and repeats, and held until it is released.
TEST_F(SdlEventMapperTest, NamedKeysArePressedOnceAndHeldUntilReleased) {
  struct Case {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Key key;
  };
  const Case cases[] = {
      {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},
      {"right arrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, Key::Right},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, Key::Space},
      {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Enter},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Enter},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
      {"android back", SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, Key::Escape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied, not bound by reference, so that later frame() calls leave it alone.
    const InputFrame down = frame({key(SDL_KEYDOWN, c.scancode, c.sym)});
    EXPECT_TRUE(down.pressed(c.key));
    EXPECT_TRUE(down.held(c.key));
    EXPECT_TRUE(down.anyKeyHeld);
    // A key that has a name counts towards anyKeyHeld but not towards otherKeyHeld.
    EXPECT_FALSE(down.otherKeyHeld);
    const InputFrame repeated = frame({key(SDL_KEYDOWN, c.scancode, c.sym, true)});
    EXPECT_FALSE(repeated.pressed(c.key)) << "a repeat is no new press";
    EXPECT_TRUE(repeated.held(c.key));
    EXPECT_FALSE(frame().pressed(c.key));
    EXPECT_FALSE(frame({key(SDL_KEYUP, c.scancode, c.sym)}).held(c.key));
    const InputFrame quick = frame({key(SDL_KEYDOWN, c.scancode, c.sym), key(SDL_KEYUP, c.scancode, c.sym)});
    EXPECT_TRUE(quick.pressed(c.key) && quick.held(c.key)) << "a tap shorter than a frame still counts";
    // The tap is held for its own frame only. This also leaves no key down for the next case,
    // which matters where two in a row share a name, as the two Enter keys do.
    EXPECT_FALSE(frame().held(c.key));
  }
}

TEST_F(SdlEventMapperTest, AKeyWithoutANameIsAnotherKey) {
  const InputFrame both =
      frame({key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT)});
  EXPECT_TRUE(both.otherKeyHeld);
  // Compares the whole set of bits, so it also shows that A, which has no name, added none.
  EXPECT_EQ(both.keysHeld, InputFrame::keyBit(Key::Left));
  const InputFrame left = frame({key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a)});
  EXPECT_FALSE(left.otherKeyHeld);
  EXPECT_TRUE(left.held(Key::Left));
}

}  // namespace
}  // namespace sg
