// The tutorial hand, the main tutorial popup and objects hidden on level 1.
#include "gate/HideIfLevelFirst.h"
#include "gate/PopUpMainTutorial.h"
#include "gate/Swipe.h"
#include "gate/TutorialHand.h"
#include "platform/EngineFixture.h"
#include "platform/store/Prefs.h"
#include "registry/LinkManager.h"

namespace {

// Checks the guidance shown to new players: a hand that points left or right until a swipe, a
// popup that closes after a number of clicks, and an object hidden by the stored level. The
// components run in a real world and are driven through their own calls, the static swipe event
// and stored keys. SetUp gives each test an empty preference file, because leftover keys would
// change what the popup and the level check do.
class TutorialTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    useFreshPrefs();
  }
};

TEST_F(TutorialTest, TheHandPointsTheRightWayAndAnySwipeHidesIt) {
  auto t = parse(R"({"objects": [{"name": "Hand", "active": false, "components": [
      {"component": "Animator", "parameters": {"Left": false}}, {"component": "TutorialHand"}]}]})");
  world->instantiate(*t);
  sg::GameObject* handObject = world->findByPath("Hand");
  auto* hand = handObject->getComponent<TutorialHand>();
  EXPECT_FALSE(LinkManager::tutorialHand->get()) << "an inactive hand registers when first shown";
  hand->ViewHand(false);
  EXPECT_TRUE(handObject->activeSelf());
  EXPECT_EQ(LinkManager::tutorialHand->get(), hand);
  EXPECT_TRUE(handObject->getComponent<sg::Animator>()->getBool("Left")) << "a soul for hell: point left";
  // Raised straight on the static event: the hand listens there, so no Swipe component is needed
  // in the world.
  Swipe::swipeDir.raise(1);
  EXPECT_FALSE(handObject->activeSelf());
  hand->ViewHand(true);
  EXPECT_FALSE(handObject->getComponent<sg::Animator>()->getBool("Left"));
  world->destroy(handObject);
  world->step();
  // The hand was the only subscriber, so an empty event shows that it unsubscribed when destroyed.
  EXPECT_TRUE(Swipe::swipeDir.empty());
}

TEST_F(TutorialTest, ThePopupClosesOnTheThirdClickAndStopsOnceTheRoomHasAnItem) {
  constexpr const char* kPopup =
      R"({"objects": [{"name": "Popup", "components": [{"component": "PopUpMainTutorial"}]}]})";
  auto t = parse(kPopup);
  world->instantiate(*t);
  auto* popup = world->findByPath("Popup")->getComponent<PopUpMainTutorial>();
  popup->OnClick();
  popup->OnClick();
  // Destruction is only requested until the next step, so the popup can still be used and the flag
  // is what tells.
  EXPECT_FALSE(popup->gameObject().destroyRequested());
  popup->OnClick();
  EXPECT_TRUE(popup->gameObject().destroyRequested());
  EXPECT_EQ(sg::Prefs::getInt("Main"), 1);
  world->step();

  world->instantiate(*t);
  EXPECT_FALSE(world->findByPath("Popup")->destroyRequested()) << "\"Main\" alone does not stop it";
  world->destroy(world->findByPath("Popup"));
  world->step();
  // The stored value is 0, so it is the presence of the key that stops the popup, not its value.
  sg::Prefs::setInt("Stuff0", 0);
  world->instantiate(*t);
  world->step();
  EXPECT_EQ(world->findByPath("Popup"), nullptr);
  auto debug = parse(
      R"({"objects": [{"name": "Popup", "components": [{"component": "PopUpMainTutorial", "DEBUG_MODE": true}]}]})");
  // "Stuff0" is still stored, so only DEBUG_MODE keeps this popup alive.
  world->instantiate(*debug);
  world->step();
  EXPECT_NE(world->findByPath("Popup"), nullptr);
}

TEST_F(TutorialTest, HiddenOnLevelOneOnly) {
  struct Case {
    int level;  // 0: no key
    bool visible;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{7, true}}) {
    SCOPED_TRACE(c.level);
    // Clears the level left by the previous case; the 0 case then runs with no key, which must not
    // count as level 1.
    sg::Prefs::deleteAll();
    if (c.level) sg::Prefs::setInt("Level", c.level);
    sg::GameObject* o = world->create("Hint");
    o->addComponent<HideIfLevelFirst>();
    world->step();
    EXPECT_EQ(o->activeSelf(), c.visible);
    world->destroy(o);
    world->step();
  }
}

}  // namespace
