// A soul waiting behind the head is drawn dimmed and greyed through the shade of every one of its
// renderers, and comes back to full colour gradually; its painted colours never change.
#include <string>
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
      s.lift = 0.4f;
      s.fadeTime = 0.5f;
    });
    shade->setEnabled(false);
  }
  // Every renderer of the soul drawn with this shade, hidden ones (the shirt variants) included, so that
  // a part shown later shows in the soul's shade.
  void expectShade(float brightness, float saturation, float lift) const {
    const sg::GameObject& root = soul->gameObject();
    const auto meshes = root.getComponentsInChildren<sg::MeshRenderer>(true);
    const auto pictures = root.getComponentsInChildren<sg::PictureRenderer>(true);
    ASSERT_FALSE(meshes.empty());
    ASSERT_FALSE(pictures.empty());
    const auto expect = [&](const sg::Shade& shade, const std::string& path) {
      EXPECT_NEAR(shade.brightness, brightness, 1e-4f) << path;
      EXPECT_NEAR(shade.saturation, saturation, 1e-4f) << path;
      EXPECT_NEAR(shade.lift, lift, 1e-4f) << path;
    };
    for (const sg::MeshRenderer* m : meshes) expect(m->shade, m->gameObject().path());
    for (const sg::PictureRenderer* p : pictures) expect(p->shade, p->gameObject().path());
  }

  CharacterProperties* soul = nullptr;
  SoulShade* shade = nullptr;
};

TEST_F(SoulShadeTest, ASoulBehindIsDrawnDimmedAtOnceAndKeepsItsPaintedColours) {
  const glm::vec4 hair = colorOf(soul->hair);
  shade->Dim(true, true);
  expectShade(0.5f, 0.2f, 0.4f);
  EXPECT_FALSE(shade->enabled()) << "nothing left to do each frame";
  EXPECT_EQ(colorOf(soul->hair), hair);
  run(1.0);
  expectShade(0.5f, 0.2f, 0.4f);
}

TEST_F(SoulShadeTest, ASoulThatStepsUpComesBackToFullColourOverTheFadeAndThenRestsAgain) {
  shade->Dim(true, true);
  shade->Dim(false);
  EXPECT_TRUE(shade->enabled());
  run(0.25);
  expectShade(0.75f, 0.6f, 0.2f);  // half way
  run(0.25);
  expectShade(1.0f, 1.0f, 0.0f);
  EXPECT_FALSE(shade->enabled());
  // And back behind, the same way down.
  shade->Dim(true);
  run(0.25);
  expectShade(0.75f, 0.6f, 0.2f);
  run(0.3);
  expectShade(0.5f, 0.2f, 0.4f);
  EXPECT_TRUE(shade->dimmed());
}

}  // namespace
}  // namespace soul_testing
