// What a purchase plays and shows, in the shipped scenes, bought with a finger: the flourish and the
// sparkle over the wardrobe button bought, and over the new item in the room the shop returns to; nothing
// for a press that buys nothing; the sparkle gone after its time, and not again on the next visit.
#include <string>
#include <utility>
#include <vector>

#include "economy/EnableStuffChoice.h"
#include "economy/GodHandler.h"
#include "economy/PurchaseSparkle.h"
#include "economy/Stuff.h"
#include "economy/StuffHolder.h"
#include "platform/EngineFixture.h"
#include "platform/RecordingAudio.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

namespace {

constexpr int kHomeScene = 0;
constexpr int kWardrobeScene = 2;
constexpr int kDecorationScene = 3;
using Store = std::vector<std::pair<std::string, int>>;

class PurchaseSparkleTest : public sg::testing::EngineTest {
 protected:
  void open(int scene, const Store& store) {
    openScene(scene, store);
    world->setAudio(&audio);
    audio.played.clear();
    world->setFrameSeconds(1.0 / 30.0);
    world->step();
  }
  glm::vec4 rectOf(const std::string& path) {
    return component<sg::UiRect>(path).screenRect(world->screenWidth(), world->screenHeight());
  }
  static glm::vec2 centre(const glm::vec4& r) { return {r.x + r.z / 2.0f, r.y + r.w / 2.0f}; }
  static bool inside(glm::vec2 p, const glm::vec4& r) {
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
  }
  PurchaseSparkle& sparkle() { return component<PurchaseSparkle>("Canvas/Sparkle"); }

  sg::testing::RecordingAudio audio;
};

TEST_F(PurchaseSparkleTest, AWardrobePurchaseSparklesOverTheButtonBoughtAndNothingElseDoes) {
  struct Case {
    const char* what;
    Store store;
    bool buys;
  };
  const std::string button = "Canvas/Shelf/Beards/Item2";  // 9 stars
  const Case cases[] = {
      {"stars that cover it", {{"Level", 2}, {"Stars", 20}}, true},
      {"too few stars", {{"Level", 2}, {"Stars", 8}}, false},
      {"already owned", {{"Level", 2}, {"Stars", 20}, {GodHandler::KeyOf(1, 2), 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(kWardrobeScene, c.store);
    EXPECT_FALSE(sparkle().shown());
    tapOn(button);
    EXPECT_EQ(audio.heard("purchase"), c.buys ? 1 : 0);
    EXPECT_EQ(sparkle().shown(), c.buys);
    if (!c.buys) continue;
    const glm::vec2 over = centre(rectOf("Canvas/Sparkle")), item = centre(rectOf(button));
    EXPECT_NEAR(over.x, item.x, 1.0f);
    EXPECT_NEAR(over.y, item.y, 1.0f);
    run(sparkle().seconds + 0.1);
    EXPECT_FALSE(sparkle().shown()) << "gone after its time";
    EXPECT_EQ(rectOf("Canvas/Sparkle").z, 0.0f) << "and drawn no more";
  }
}

TEST_F(PurchaseSparkleTest, TheEffectsSwitchSilencesTheFlourish) {
  open(kWardrobeScene, {{"Level", 2}, {"Stars", 20}, {"Sound", 0}});
  tapOn("Canvas/Shelf/Beards/Item2");
  EXPECT_EQ(audio.started("purchase"), 1);
  EXPECT_EQ(audio.heard("purchase"), 0);
  EXPECT_TRUE(sparkle().shown()) << "the sparkle shows all the same";
}

// Every item of the room, bought in the shop: the home scene it returns to sparkles over it.
TEST_F(PurchaseSparkleTest, AShopPurchaseSparklesOverTheNewItemInTheRoomItReturnsTo) {
  open(kDecorationScene, {{"Level", 2}});
  const int items = StuffHolder::stuffCount;
  ASSERT_GT(items, 1);
  for (int k = 0; k < items; ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    Store store{{"Level", 2}, {"Cash", 100000}};
    for (int i = 0; i < k; ++i) store.emplace_back(StuffHolder::KeyOf(i), 0);
    open(kDecorationScene, store);
    const std::vector<EnableStuffChoice*> up = world->findComponents<EnableStuffChoice>();
    ASSERT_EQ(up.size(), 1u);
    const std::string panel = "Canvas/Choices/" + up[0]->gameObject().name();
    tapOn(panel + "/Variant1");
    audio.played.clear();
    tapOn(panel + "/Buy");
    world->step();
    ASSERT_EQ(world->sceneIndex(), kHomeScene);
    EXPECT_EQ(audio.heard("purchase"), 1);
    ASSERT_TRUE(sparkle().shown());
    run(sparkle().seconds / 3.0);  // grown to its full size
    // Over the item: its foot, where the room's camera shows it, lies under the sparkle.
    const sg::GameObject* foot = StuffHolder::holder.get()->stuffs[size_t(k)]->GetActive();
    ASSERT_TRUE(foot);
    const glm::vec2 at = component<sg::Camera>("Main Camera")
                             .worldToScreen(foot->position(), world->screenWidth(), world->screenHeight());
    const glm::vec4 over = rectOf("Canvas/Sparkle");
    EXPECT_TRUE(inside(at, over)) << "the item's foot at " << at.x << ", " << at.y << "; the sparkle at "
                                  << over.x << ", " << over.y << " size " << over.z << " x " << over.w;
    EXPECT_TRUE(inside(centre(over), {0, 0, float(world->screenWidth()), float(world->screenHeight())}));
  }
  // The next visit home shows nothing new.
  audio.played.clear();
  world->loadScene(kHomeScene);
  world->step();
  world->step();
  EXPECT_FALSE(sparkle().shown());
  EXPECT_EQ(audio.started("purchase"), 0);
}

}  // namespace
