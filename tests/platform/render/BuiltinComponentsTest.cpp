// The engine's own components that change over time: animation clips and audio playback.
#include "platform/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiRect.h"

namespace sg::testing {
namespace {

using Builtins = EngineTest;

// Both clips move the panel between y -900 (hidden) and 0 (shown) in 0.5 s, and the value of Show
// picks which one plays. The rect starts at -900, where the clip for false ends.
constexpr const char* kPanel = R"({"objects": [{"name": "Panel", "components": [
  {"component": "UiRect", "anchoredPosition": [0, -900]},
  {"component": "Animator", "parameters": {"Show": false}, "clips": [
    {"when": "Show", "is": true, "tracks": [
      {"property": "anchoredPosition", "keys": [[0, [0, -900]], [0.5, [0, 0]]]}]},
    {"when": "Show", "is": false, "tracks": [
      {"property": "anchoredPosition", "keys": [[0, [0, 0]], [0.5, [0, -900]]]}]}]}]}]})";

TEST_F(Builtins, AnimatorSlidesWhileItsParameterHoldsAndSpeedScalesTime) {
  auto t = parse(kPanel);
  GameObject* panel = world->instantiate(*t);
  auto* anim = panel->getComponent<Animator>();
  auto* rect = panel->getComponent<UiRect>();
  // 0.125 and 0.5 are exact in binary, so four steps land on the last key with no rounding error
  // and the end positions can be compared closely.
  world->setFrameSeconds(0.125);
  for (int i = 0; i < 4; ++i) world->step();  // the hiding clip plays first, ending hidden
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -900.0f);
  anim->setBool("Show", true);
  world->step();
  world->step();
  // Two steps are 0.25 s, half of the clip, so y is halfway from -900 to 0.
  EXPECT_NEAR(rect->anchoredPosition.y, -450.0f, 1.0f);
  world->step();
  world->step();
  // The fifth step takes the clip to 0.625 s, past its last key at 0.5.
  world->step();
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0.0f) << "a clip that does not loop holds its last key";
  // At double speed each step advances the clip by 0.25 s, so two steps now cover what took four.
  anim->speed = 2.0f;
  anim->setBool("Show", false);
  world->step();
  world->step();
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -900.0f);
}

// The first text names a property that cannot be animated, the second has key times that go back
// from 1 to 0. Both are refused while parsing, before any object is made.
TEST_F(Builtins, AnimatorDataErrorsAreLoadErrors) {
  EXPECT_THROW(parse(R"({"objects": [{"name": "A", "components": [{"component": "Animator", "clips": [
      {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}]}]}]})"),
               SceneError);
  EXPECT_THROW(parse(R"({"objects": [{"name": "A", "components": [{"component": "Animator", "clips": [
      {"tracks": [{"property": "position", "keys": [[1, [0, 0, 0]], [0, [1, 1, 1]]]}]}]}]}]})"),
               SceneError);
}

TEST_F(Builtins, AudioPlaybackIsTrackedWithoutADevice) {
  GameObject* o = world->create("Speaker");
  auto* source = o->addComponent<AudioSource>();
  source->clip.name = "jingle";
  source->clip.length = 0.5;
  world->setFrameSeconds(0.1);
  source->play();
  EXPECT_TRUE(source->isPlaying());
  // Four steps of 0.1 s reach 0.4 s, short of the 0.5 s length; the fifth ends the clip.
  for (int i = 0; i < 4; ++i) world->step();
  EXPECT_TRUE(source->isPlaying());
  world->step();
  EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop ends after its length";
  source->loop = true;
  source->play();
  // 1.2 s is more than two lengths, so the loop has wrapped and still counts as playing.
  for (int i = 0; i < 12; ++i) world->step();
  EXPECT_TRUE(source->isPlaying());
  o->setActive(false);
  EXPECT_FALSE(source->isPlaying()) << "deactivating stops the sound";
}

}  // namespace
}  // namespace sg::testing
