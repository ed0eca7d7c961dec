// The engine's own components that change over time: animation clips and audio playback.
#include "platform/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace sg::testing {
namespace {

using Builtins = EngineTest;

// Two clips of half a second, picked by the value of Show: one slides the panel up from y = -900
// to 0, the other takes it back. Show starts false, so the hiding clip is the one that plays on
// loading.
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
  // At an eighth of a second a frame, four steps cover exactly the 0.5 s of a clip.
  world->setFrameSeconds(0.125);
  for (int i = 0; i < 4; ++i) world->step();  // the hiding clip plays first, ending hidden
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -900.0f);
  anim->setBool("Show", true);
  // Two steps are 0.25 s, half of the showing clip, so y is halfway between -900 and 0.
  world->step();
  world->step();
  EXPECT_NEAR(rect->anchoredPosition.y, -450.0f, 1.0f);
  // Three more steps bring the clip to 0.625 s, past its last key at 0.5, which shows that the
  // value neither runs on nor starts over.
  world->step();
  world->step();
  world->step();
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0.0f) << "a clip that does not loop holds its last key";
  // At double speed two steps of 0.125 s count as 0.5 s, enough for the whole hiding clip.
  anim->speed = 2.0f;
  anim->setBool("Show", false);
  world->step();
  world->step();
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -900.0f);
}

TEST_F(Builtins, EachAnimatedPropertyMovesWhatItNames) {
  // Each track has a single key at time 0, so one step is enough to set every value. Targets are
  // named relative to the object that holds the Animator, and the key 0 for "active" means false.
  auto t =
      parse(R"({"objects": [{"name": "Rig", "components": [{"component": "Animator", "clips": [{"tracks": [
      {"target": "Moved", "property": "position", "keys": [[0, [1, 2, 3]]]},
      {"target": "Moved", "property": "rotation", "keys": [[0, [0, 90, 0]]]},
      {"target": "Moved", "property": "scale", "keys": [[0, [2, 2, 2]]]},
      {"target": "Panel", "property": "anchoredPosition", "keys": [[0, [5, 6]]]},
      {"target": "Panel", "property": "color", "keys": [[0, [1, 0, 0, 1]]]},
      {"target": "Body", "property": "color", "keys": [[0, [0, 1, 0, 0.5]]]},
      {"target": "Hidden", "property": "active", "keys": [[0, 0]]}]}]}],
    "children": [{"name": "Moved"}, {"name": "Hidden"},
      {"name": "Panel", "components": [{"component": "UiRect"}, {"component": "Image"}]},
      {"name": "Body", "components": [{"component": "MeshRenderer", "material": {"_Color": [1, 1, 1, 1],
        "_Rim": [0, 0, 1, 1]}}]}]}]})");
  world->instantiate(*t);
  world->step();
  const GameObject& moved = object("Rig/Moved");
  EXPECT_EQ(moved.localPosition(), glm::vec3(1, 2, 3));
  // The angle has been turned into a quaternion and back, so it is compared with a tolerance,
  // unlike the position and scale.
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(moved.localRotation()).y), 90.0f, 1e-3f);
  EXPECT_EQ(moved.localScale(), glm::vec3(2.0f));
  EXPECT_EQ(component<UiRect>("Rig/Panel").anchoredPosition, glm::vec2(5, 6));
  EXPECT_EQ(component<Image>("Rig/Panel").color, glm::vec4(1, 0, 0, 1));
  // A "color" track on a mesh writes only the _Color parameter; _Rim is there to show that the
  // others are not touched.
  const Material& material = component<MeshRenderer>("Rig/Body").material;
  EXPECT_EQ(material.color(), glm::vec4(0, 1, 0, 0.5f)) << "the main colour";
  EXPECT_EQ(material.getColor("_Color"), material.color());
  EXPECT_EQ(material.getColor("_Rim"), glm::vec4(0, 0, 1, 1)) << "another parameter keeps its own";
  EXPECT_FALSE(object("Rig/Hidden").activeSelf());
}

TEST_F(Builtins, AMaterialSavesItsMainColourBesideItsOtherParameters) {
  MeshRenderer* m = world->create("Body")->addComponent<MeshRenderer>();
  m->material.setColor({0.5f, 0.25f, 0, 1});
  m->material.setColor("_Rim", {0, 0, 1, 1});
  const FieldInfo* field = MeshRenderer::staticType().field("material");
  ASSERT_NE(field, nullptr);
  // 0.5 and 0.25 are exact in binary, so the saved floats equal the parsed doubles. Whole numbers
  // in the expected text compare equal to floats of the same value.
  EXPECT_EQ(field->save(*m), nlohmann::json::parse(R"({"_Color": [0.5, 0.25, 0, 1], "_Rim": [0, 0, 1, 1]})"));
  EXPECT_TRUE(m->material.hasColor("_Color"));
  // hasColor is the way to tell a missing parameter from one that is really white, since getColor
  // gives white for both.
  EXPECT_FALSE(m->material.hasColor("_Shine"));
  EXPECT_EQ(m->material.getColor("_Shine"), glm::vec4(1.0f)) << "a parameter it does not have reads white";
}

// Both mistakes are refused by parse, before anything is instantiated: a property that does not
// exist, and keys whose times run backwards from 1 to 0.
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
  // The clip's name and length are filled in by hand, so no sound file is needed; the length alone
  // decides when playback ends.
  source->clip.name = "jingle";
  source->clip.length = 0.5;
  world->setFrameSeconds(0.1);
  source->play();
  EXPECT_TRUE(source->isPlaying());
  // Four steps of 0.1 s reach 0.4 s of a 0.5 s clip, so it still plays; the fifth step brings it
  // to its end.
  for (int i = 0; i < 4; ++i) world->step();
  EXPECT_TRUE(source->isPlaying());
  world->step();
  EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop ends after its length";
  source->loop = true;
  source->play();
  // Twelve steps are 1.2 s, more than two full lengths of the clip, so only looping can keep it
  // playing.
  for (int i = 0; i < 12; ++i) world->step();
  EXPECT_TRUE(source->isPlaying());
  // No step follows, so the sound has to stop within setActive itself and not on the next frame.
  o->setActive(false);
  EXPECT_FALSE(source->isPlaying()) << "deactivating stops the sound";
}

}  // namespace
}  // namespace sg::testing
