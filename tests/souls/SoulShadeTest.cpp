// A soul waiting behind the head is drawn dimmed and greyed through the shade of every one of its
// renderers, and comes back to full colour gradually; its painted colours never change.
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "souls/SoulFixture.h"
#include "souls/SoulShade.h"

namespace soul_testing {
namespace {

class SoulShadeTest : public SoulTest {
 protected:
  void SetUp() override {
    SoulTest::SetUp();
    world->setFrameSeconds(0.05);
    soul = &plainSoul(Gender::Male);
    world->step();  // the garments not picked are gone
    shade = soul->gameObject().addComponent<SoulShade>([](SoulShade& s) {
      s.brightness = 0.5f;
      s.saturation = 0.2f;
      s.fadeTime = 0.5f;
    });
    shade->setEnabled(false);
  }
  // Every renderer of the soul drawn with this shade, hidden ones (the shirt variants) included, so that
  // a part shown later shows in the soul's shade.
  void expectShade(float brightness, float saturation) const {
    const sg::GameObject& root = soul->gameObject();
    const auto meshes = root.getComponentsInChildren<sg::MeshRenderer>(true);
    const auto pictures = root.getComponentsInChildren<sg::PictureRenderer>(true);
    ASSERT_FALSE(meshes.empty());
    ASSERT_FALSE(pictures.empty());
    for (const sg::MeshRenderer* m : meshes) {
      EXPECT_NEAR(m->shade.brightness, brightness, 1e-4f) << m->gameObject().path();
      EXPECT_NEAR(m->shade.saturation, saturation, 1e-4f) << m->gameObject().path();
    }
    for (const sg::PictureRenderer* p : pictures) {
      EXPECT_NEAR(p->shade.brightness, brightness, 1e-4f) << p->gameObject().path();
      EXPECT_NEAR(p->shade.saturation, saturation, 1e-4f) << p->gameObject().path();
    }
  }

  CharacterProperties* soul = nullptr;
  SoulShade* shade = nullptr;
};

TEST_F(SoulShadeTest, ASoulBehindIsDrawnDimmedAtOnceAndKeepsItsPaintedColours) {
  const glm::vec4 hair = colorOf(soul->hair);
  shade->Dim(true, true);
  expectShade(0.5f, 0.2f);
  EXPECT_FALSE(shade->enabled()) << "nothing left to do each frame";
  EXPECT_EQ(colorOf(soul->hair), hair);
  run(1.0);
  expectShade(0.5f, 0.2f);
}

TEST_F(SoulShadeTest, ASoulThatStepsUpComesBackToFullColourOverTheFadeAndThenRestsAgain) {
  shade->Dim(true, true);
  shade->Dim(false);
  EXPECT_TRUE(shade->enabled());
  run(0.25);
  expectShade(0.75f, 0.6f);  // half way
  run(0.25);
  expectShade(1.0f, 1.0f);
  EXPECT_FALSE(shade->enabled());
  // And back behind, the same way down.
  shade->Dim(true);
  run(0.25);
  expectShade(0.75f, 0.6f);
  run(0.3);
  expectShade(0.5f, 0.2f);
  EXPECT_TRUE(shade->dimmed());
}

}  // namespace
}  // namespace soul_testing
