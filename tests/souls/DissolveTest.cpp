// The dissolve effect in both directions.
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "souls/DissolveCharacter.h"
#include "souls/SoulFixture.h"

namespace soul_testing {
namespace {

// Builds small figures from JSON and reads back the colours that the effect writes, one world step
// at a time.
class Dissolve : public SoulTest {
 protected:
  // A figure with a skinned body, a plain-mesh hat, a tinted picture and a hidden plain mesh.
  sg::GameObject* figure(int mode, float speed, float delay) {
    // Mode 1 fades in and mode 0 fades out. The children cover the kinds of renderer the effect
    // handles; the inactive one has no material colour given, so its alpha should stay at the
    // default of 1.
    const json doc = {
        {"objects",
         json::array(
             {{{"name", "Figure"},
               {"components", json::array({{{"component", "DissolveCharacter"},
                                            {"solvingMode", mode},
                                            {"dissolveSpeed", speed},
                                            {"dissolveDelay", delay}}})},
               {"children",
                json::array(
                    {{{"name", "Body"},
                      {"components", json::array({{{"component", "SkinnedMeshRenderer"},
                                                   {"material", {{"_Color", {0.2, 0.4, 0.6, 1}}}}}})}},
                     {{"name", "Hat"},
                      {"components", json::array({{{"component", "MeshRenderer"},
                                                   {"material", {{"_Color", {0.9, 0.1, 0.1, 1}}}}}})}},
                     {{"name", "Face"},
                      {"components", json::array({{{"component", "PictureRenderer"},
                                                   {"sprite", "t/eyes_m0"},
                                                   {"color", {1, 0.5, 0.5, 1}}}})}},
                     {{"name", "Hidden"},
                      {"active", false},
                      {"components", json::array({{{"component", "MeshRenderer"}}})}}})}}})}};
    // The fixture keeps the template alive for the whole test. Each sits behind its own pointer,
    // so a second figure may grow the vector without moving the first template.
    templates.push_back(load(doc, "figure.json"));
    return world->instantiate(*templates.back());
  }
  static glm::vec4 mesh(sg::GameObject* f, const char* child) {
    // Also reaches the skinned body, which is found under the MeshRenderer type. The child must
    // exist, as the result of find is not checked.
    return f->find(child)->getComponent<sg::MeshRenderer>()->material.color();
  }
  static glm::vec4 picture(sg::GameObject* f) {
    return f->find("Face")->getComponent<sg::PictureRenderer>()->color;
  }

  std::vector<std::shared_ptr<const sg::Template>> templates;
};

TEST_F(Dissolve, FadeInTakesItsStartingAlphaAtOnceThenRemovesItselfOpaque) {
  sg::GameObject* f = figure(1, 2.0f, 0.0f);  // half a second
  sg::Handle<sg::GameObject> handle(f);
  world->step();
  // Alpha is speed times elapsed time, so one step at speed 2 gives twice the frame length: a
  // frame of 0.02 seconds would give 0.04.
  const float first = 2.0f * float(world->frameSeconds());
  EXPECT_NEAR(mesh(f, "Body").a, first, 1e-5f);
  EXPECT_NEAR(mesh(f, "Hat").a, first, 1e-5f);
  EXPECT_NEAR(picture(f).a, first, 1e-5f);
  // Colours are kept, only alpha changes.
  EXPECT_EQ(glm::vec3(mesh(f, "Body")), glm::vec3(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(glm::vec3(picture(f)), glm::vec3(1.0f, 0.5f, 0.5f));
  // The cap of 40 steps ends the loop if the effect never removes itself; the check after it then
  // fails instead of the test hanging.
  for (int i = 0; i < 40 && f->getComponent<Entity::DissolveCharacter>(); ++i) world->step();
  ASSERT_TRUE(handle);
  EXPECT_EQ(f->getComponent<Entity::DissolveCharacter>(), nullptr);
  // Alpha is not clamped. The fade ends by passing 1, so the last value written lies slightly
  // above it.
  EXPECT_GT(mesh(f, "Body").a, 1.0f);
  // The hidden renderer was never gathered.
  EXPECT_EQ(f->find("Hidden")->getComponent<sg::MeshRenderer>()->material.color().a, 1.0f);
}

TEST_F(Dissolve, FadeOutWhitensPicturesAndDestroysTheFigure) {
  sg::GameObject* f = figure(0, 4.0f, 0.0f);
  sg::Handle<sg::GameObject> handle(f);
  world->step();
  const float first = 1.0f - 4.0f * float(world->frameSeconds());
  EXPECT_NEAR(mesh(f, "Hat").a, first, 1e-5f);
  // Fading out replaces the tint: the picture started with green and blue at 0.5 and is now pure
  // white, while fading in keeps its colour.
  EXPECT_EQ(picture(f), glm::vec4(1.0f, 1.0f, 1.0f, first));
  // The loop watches the handle because the raw pointer f dangles once the figure is destroyed; f
  // must not be used after this.
  for (int i = 0; i < 40 && handle; ++i) world->step();
  EXPECT_FALSE(handle);
}

TEST_F(Dissolve, WaitsForTheDelayBeforeFading) {
  sg::GameObject* f = figure(1, 1.0f, 0.5f);
  world->step();
  // Whatever alpha the waiting figure has after one step is the reference; the test asks only that
  // it stays exactly the same during the delay.
  const float held = mesh(f, "Body").a;
  for (int i = 0; i < 25; ++i) world->step();  // under half a second after the first frame
  EXPECT_EQ(mesh(f, "Body").a, held);
  // Ten more steps carry the total past the half second, so the fade must have begun.
  for (int i = 0; i < 10; ++i) world->step();
  EXPECT_GT(mesh(f, "Body").a, held);
}

TEST_F(Dissolve, ModeIsReadOnEveryStep) {
  sg::GameObject* f = figure(1, 1.0f, 0.0f);
  auto* effect = f->getComponent<Entity::DissolveCharacter>();
  for (int i = 0; i < 20; ++i) world->step();
  const float in = mesh(f, "Body").a;
  effect->solvingMode = Entity::DissolveCharacter::mode::Solve;
  world->step();
  // The bound fits a timer that runs on through the switch. If 20 steps brought alpha to 0.33,
  // fading out from the same elapsed time gives about 0.65 after one more step, below the limit of
  // 0.72.
  EXPECT_LT(mesh(f, "Body").a, 1.0f - in + 0.05f);
  EXPECT_EQ(glm::vec3(picture(f)), glm::vec3(1.0f));
}

TEST_F(Dissolve, ARendererAddedLaterIsNotFaded) {
  sg::GameObject* f = figure(0, 1.0f, 0.0f);
  // The first step is when the effect gathers its renderers, so the new child has to be added
  // after it. At speed 1 the few steps that follow are far too short to destroy the figure.
  world->step();
  sg::GameObject* late = world->create("Late", f);
  late->addComponent<sg::MeshRenderer>();
  for (int i = 0; i < 5; ++i) world->step();
  EXPECT_EQ(late->getComponent<sg::MeshRenderer>()->material.color().a, 1.0f);
}

}  // namespace
}  // namespace soul_testing
