/*
 * Checks the path from a stored purchase to a decorated room and back. Prefs keys named Stuff plus
 * an item's index hold the variant bought; StuffHolder turns them into visible variants and into
 * static counts and costs, against which the decorate button, shop, camera and panels are tested.
 * In the shop a click previews a choice, and Buy then either takes cash or waits for the
 * advertisement's reward before the key is written. Keys that a room should show must be stored
 * before it is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/BuyingAd.h"
#include "economy/CameraDecor.h"
#include "economy/ClickAbleDecore.h"
#include "economy/DecorateText.h"
#include "economy/EnableStuffChoice.h"
#include "economy/Stuff.h"
#include "economy/StuffHolder.h"
#include "platform/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Refusal.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "rules/GameError.h"
#include "wallet/Money.h"

namespace {

constexpr int kVariants = 3;

// A room of items costing the given amounts, each with three variants, built the way a scene would be:
// the room reads the store when it is created.
class DecorationTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    useFreshPrefs();
  }

  void buildRoom(const std::vector<int>& costs) {
    std::vector<sg::Handle<Stuff>> stuffs;
    for (size_t i = 0; i < costs.size(); ++i) {
      sg::GameObject* item = world->create("Item" + std::to_string(i));
      stuffs.push_back(item->addComponent<Stuff>([&](Stuff& stuff) {
        stuff.cost = costs[i];
        std::vector<sg::GameObject*> own;
        for (int v = 0; v < kVariants; ++v) {
          sg::GameObject* variant = world->create("Variant" + std::to_string(v), item);
          variant->setLocalPosition({float(i), 0.0f, 5.0f});
          stuff.variants.push_back(variant);
          own.push_back(variant);
        }
        // One row is appended per item, so a test that builds a second room clears variants first,
        // or row 0 would still be the old room's.
        variants.push_back(own);
      }));
    }
    // The room comes last and gets its list inside the callback, because it needs the items at the
    // moment it is created.
    world->create("Room")->addComponent<StuffHolder>([&](StuffHolder& room) { room.stuffs = stuffs; });
  }

  // Which variant of item `i` is shown: -1 for none, -2 for more than one.
  int shownVariant(size_t i) const {
    // The first active variant replaces -1, and a further one turns the value into -2, which then
    // stays: with 0 and 2 active it goes -1, 0, 0, -2.
    int shown = -1;
    for (int v = 0; v < kVariants; ++v)
      if (variants[i][size_t(v)]->activeSelf()) shown = shown == -1 ? v : -2;
    return shown;
  }

  // Indexed by item, then variant. The world owns the objects, so the pointers are stale once
  // newWorld replaces it.
  std::vector<std::vector<sg::GameObject*>> variants;
};

TEST_F(DecorationTest, RoomShowsStoredItemsAndPublishesCountsAndNextCost) {
  sg::Prefs::setInt("Stuff0", 1);
  sg::Prefs::setInt("Stuff1", 2);
  std::vector<int> announced;
  // Subscribed before the room exists, since the count is announced while it is being built.
  StuffHolder::UpdatedCount.addCallback([&](int n) { announced.push_back(n); });
  buildRoom({60, 100, 140});

  EXPECT_EQ(shownVariant(0), 1);
  EXPECT_EQ(shownVariant(1), 2);
  EXPECT_EQ(shownVariant(2), -1);
  EXPECT_EQ(StuffHolder::countActive, 2);
  EXPECT_EQ(StuffHolder::stuffCount, 3);
  EXPECT_EQ(StuffHolder::currentCost, 140);
  EXPECT_EQ(announced, std::vector<int>{2});
  EXPECT_FALSE(StuffHolder::IsOut());
  EXPECT_FLOAT_EQ(StuffHolder::GetPersent(), 2.0f / 3.0f);
  EXPECT_EQ(StuffHolder::GetPointOfObject(), glm::vec3(2.0f, 0.0f, 5.0f));
}

TEST_F(DecorationTest, GappedStoreCountsKeysAndLeavesTheGapHidden) {
  // Variant 0 is a purchase like any other: having the key is what counts, not its value.
  sg::Prefs::setInt("Stuff0", 0);
  sg::Prefs::setInt("Stuff2", 1);
  buildRoom({60, 100, 140});
  EXPECT_EQ(StuffHolder::countActive, 2);
  EXPECT_EQ(shownVariant(1), -1);
  EXPECT_EQ(shownVariant(2), 1);
  // The next cost follows the count and not the gap: two keys give the third cost, 140, although
  // item 1 is the one not bought.
  EXPECT_EQ(StuffHolder::currentCost, 140);
}

TEST_F(DecorationTest, FullRoomHasNothingLeftToBuy) {
  for (int i = 0; i < 2; ++i) sg::Prefs::setInt("Stuff" + std::to_string(i), 0);
  buildRoom({60, 100});
  EXPECT_TRUE(StuffHolder::IsOut());
  EXPECT_EQ(StuffHolder::currentCost, 99999999);
  EXPECT_FLOAT_EQ(StuffHolder::GetPersent(), 1.0f);
}

TEST_F(DecorationTest, DamagedVariantIndexShowsNothingAndWarns) {
  // 3 is one past the last variant and -1 one before the first.
  for (int bad : {3, -1, 1000000}) {
    sg::Prefs::setInt("Stuff0", bad);
    variants.clear();
    buildRoom({60, 100});
    EXPECT_EQ(shownVariant(0), -1) << bad;
    EXPECT_EQ(StuffHolder::countActive, 1) << bad;  // still bought: the key is there
    EXPECT_TRUE(logs.has(sg::log::Level::Warning, {"Stuff0", std::to_string(bad)})) << bad;
  }
  EXPECT_EQ(logs.count(sg::log::Level::Error), 0u);
}

TEST_F(DecorationTest, PreviewShowsOneVariantAndStoresNothing) {
  buildRoom({60, 100});
  StuffHolder::TryStuff(0, 1);
  EXPECT_EQ(shownVariant(0), 1);
  StuffHolder::TryStuff(0, 2);
  EXPECT_EQ(shownVariant(0), 2);
  // A variant that does not exist still hides the one shown before, so nothing is left from the
  // last preview.
  StuffHolder::TryStuff(0, 7);  // no such variant
  EXPECT_EQ(shownVariant(0), -1);
  StuffHolder::TryStuff(9, 0);  // no such item
  EXPECT_FALSE(sg::Prefs::hasKey("Stuff0"));
  EXPECT_TRUE(logs.has(sg::log::Level::Warning, {"variant 7"}));
}

// The home scene's decorate button over a room with the given cash and bought items.
class DecorateTextTest : public DecorationTest {
 protected:
  // Cash and keys are set before buildRoom and the button is made last, so it finds the room's
  // counts ready. Items 0 to bought - 1 are stored with variant 0.
  DecorateText* button(int cash, int bought, const std::vector<int>& costs) {
    if (cash > 0) Money::Add(cash, Money::TYPE_CASH);
    for (int i = 0; i < bought; ++i) sg::Prefs::setInt("Stuff" + std::to_string(i), 0);
    buildRoom(costs);
    auto make = [&](const char* name) { return world->create(name); };
    sg::GameObject* captionObject = make("Caption");
    captionBox = captionObject->addComponent<sg::UiRect>();
    captionBox->size = {300, 120};
    caption = captionObject->addComponent<sg::Text>();
    caption->alignment = sg::TextAlign::Center;
    percent = make("Percent")->addComponent<sg::Text>();
    slider = make("Slider")->addComponent<sg::Slider>();
    money = make("Money")->addComponent<sg::Image>();
    point = make("Point")->addComponent<sg::Image>();
    auto* made = make("Decorate")->addComponent<DecorateText>([&](DecorateText& d) {
      d.text = caption;
      d.progress = percent;
      d.slider = slider;
      d.money = money;
      d.point = point;
      d.costIndent = 96;
    });
    world->step();
    return made;
  }
  sg::UiRect* captionBox = nullptr;
  sg::Text* caption = nullptr;
  sg::Text* percent = nullptr;
  sg::Slider* slider = nullptr;
  sg::Image* money = nullptr;
  sg::Image* point = nullptr;
};

TEST_F(DecorateTextTest, ShowsCaptionCostPercentageAndSlider) {
  struct Case {
    const char* name;
    int cash, bought;
    std::string caption;
    sg::TextAlign align;
    std::string percent;
    float slider;
    bool money, point, enough;
  };
  // The percentage is cut down, not rounded: two of three is 66.67 and shows as 66%. Cash equal to
  // the cost is enough, while in a full room even 1000 leaves enough false, as there is nothing to
  // spend it on.
  const Case cases[] = {
      {"fresh, no cash", 0, 0, "60", sg::TextAlign::Left, "0%", 0.0f, true, false, false},
      {"exactly affordable", 60, 0, "DECORATE \n ROOM", sg::TextAlign::Center, "0%", 0.0f, false, true, true},
      {"two of three, short", 100, 2, "140", sg::TextAlign::Left, "66%", 2.0f / 3, true, false, false},
      {"all bought", 1000, 3, "DECORATE \n ROOM", sg::TextAlign::Center, "100%", 1.0f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty store and world. If cash carried over, the 60 of the second case
    // and the 100 of the third would cover the cost of 140.
    newWorld();
    useFreshPrefs();
    variants.clear();
    DecorateText* d = button(c.cash, c.bought, {60, 100, 140});
    EXPECT_EQ(caption->text, c.caption);
    EXPECT_EQ(caption->alignment, c.align);
    EXPECT_EQ(percent->text, c.percent);
    EXPECT_FLOAT_EQ(slider->value, c.slider);
    EXPECT_EQ(money->enabled(), c.money);
    EXPECT_EQ(point->enabled(), c.point);
    EXPECT_EQ(d->enough, c.enough);
    // The cost starts after the money symbol; the caption is centred on the whole box.
    EXPECT_EQ(captionBox->size.x, c.money ? 204 : 300);
    // The indent of 96 comes off the width, 300 - 96 = 204, and half of it is the shift. Measured
    // about its centre, the box then runs from 48 - 102 = -54 to 48 + 102 = 150: the right edge
    // stays and the left moves in by 96.
    EXPECT_EQ(captionBox->anchoredPosition.x, c.money ? 48 : 0);
  }
}

TEST_F(DecorateTextTest, ClickOpensNothingButAnswersWhenNothingCanBeBought) {
  struct Case {
    const char* name;
    int cash, bought;
    const char* note;
  };
  for (const Case& c : {Case{"one cash short", 59, 0, "Not enough cash yet"},
                        Case{"everything bought", 1000, 1, "The room is complete!"}}) {
    SCOPED_TRACE(c.name);
    newWorld();
    useFreshPrefs();
    variants.clear();
    DecorateText* d = button(c.cash, c.bought, {60});
    sg::GameObject* note = world->create("Note");
    sg::Text* line = world->create("Line", note)->addComponent<sg::Text>();
    note->setActive(false);
    auto* refusal = d->gameObject().addComponent<sg::Refusal>([&](sg::Refusal& r) { r.note = note; });
    d->gameObject().addComponent<sg::UiRect>();
    const int scene = world->sceneIndex();
    const int cash = Money::Get(Money::TYPE_CASH);
    d->OnClick();
    // A scene change asked for by the click would take effect in this step, so the index is
    // compared after it.
    world->step();
    EXPECT_EQ(world->sceneIndex(), scene);
    EXPECT_EQ(Money::Get(Money::TYPE_CASH), cash);
    EXPECT_TRUE(refusal->shaking());
    EXPECT_TRUE(note->activeSelf());
    EXPECT_EQ(line->text, c.note);
  }
}

// The decoration scene's panel and variant buttons over a fresh room of three items.
class ShopTest : public DecorationTest {
 protected:
  // Nothing is bought, so item 0 at a cost of 60 is the one for sale, and the three buttons offer
  // its variants. They share one buy button and one pair of cost and advertisement labels, so the
  // last choice made decides what those show.
  void SetUp() override {
    DecorationTest::SetUp();
    buildRoom({60, 100, 140});
    buy = world->create("Buy")->addComponent<sg::Button>();
    paid = world->create("Cost");
    forAd = world->create("FreeForAnAd");
    for (int v = 0; v < kVariants; ++v) {
      sg::GameObject* o = world->create("Choice" + std::to_string(v));
      buttons.push_back(o->addComponent<ClickAbleDecore>([&](ClickAbleDecore& b) {
        b.type = 0;
        b.id = v;
        b.isFree = v == 2;
        b.ChoicedIcon = world->create("Chosen" + std::to_string(v), o);
        b.FreeIcon = world->create("Free" + std::to_string(v), o);
        b.buyControl = buy;
        b.paidOnly = {paid};
        b.adOnly = {forAd};
      }));
    }
    world->step();
  }
  bool chosen(int v) const { return buttons[size_t(v)]->ChoicedIcon->activeSelf(); }

  sg::Button* buy = nullptr;
  sg::GameObject* paid = nullptr;   // the cost and "BUY"
  sg::GameObject* forAd = nullptr;  // "free for watching an advertisement"
  std::vector<ClickAbleDecore*> buttons;
};

TEST_F(ShopTest, ChoosingPreviewsAndHighlightsAndEnablesBuying) {
  EXPECT_FALSE(buy->interactable);
  EXPECT_FALSE(chosen(0) || chosen(1) || chosen(2));
  EXPECT_TRUE(buttons[2]->FreeIcon->activeSelf());
  EXPECT_FALSE(buttons[0]->FreeIcon->activeSelf());

  buttons[1]->OnClick();
  EXPECT_TRUE(chosen(1));
  EXPECT_FALSE(chosen(0));
  EXPECT_EQ(shownVariant(0), 1);
  EXPECT_TRUE(buy->interactable);
  buttons[2]->OnClick();
  EXPECT_TRUE(chosen(2));
  EXPECT_FALSE(chosen(1));
  EXPECT_EQ(shownVariant(0), 2);
  EXPECT_EQ(ClickAbleDecore::choicenType, 0);
  EXPECT_EQ(ClickAbleDecore::choicenId, 2);
}

TEST_F(ShopTest, TheAdvertisementStyleSaysItIsFreeInPlaceOfTheCost) {
  struct Step {
    int choose;  // -1: nothing chosen yet
    bool paidShown, adShown;
  };
  // The steps build on each other, so the state before any choice comes first. Going 2, 0, 2 shows
  // that the labels switch back as well as over.
  for (const Step& step :
       {Step{-1, true, false}, Step{2, false, true}, Step{0, true, false}, Step{2, false, true}}) {
    SCOPED_TRACE(step.choose);
    if (step.choose >= 0) buttons[size_t(step.choose)]->OnClick();
    EXPECT_EQ(paid->activeSelf(), step.paidShown);
    EXPECT_EQ(forAd->activeSelf(), step.adShown);
  }
}

TEST_F(ShopTest, BuyWithNothingChosenChangesNothing) {
  Money::Add(500, Money::TYPE_CASH);
  // Buy is called directly, past the disabled button, so it has to notice the lack of a choice
  // itself. An item index of -1 would form the key Stuff-1, which is why that key is looked for.
  buttons[0]->Buy();
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 500);
  EXPECT_FALSE(sg::Prefs::hasKey("Stuff-1"));
  EXPECT_FALSE(sg::Prefs::hasKey("Stuff0"));
  EXPECT_FALSE(sg::Prefs::hasKey("FirstBuy"));
  ClickAbleDecore::CommitBuy();  // the rewarded path with nothing chosen stores nothing either
  EXPECT_FALSE(sg::Prefs::hasKey("Stuff-1"));
}

TEST_F(ShopTest, BuyingWithEnoughCashStoresTheChoiceAndGoesHome) {
  Money::Add(60, Money::TYPE_CASH);  // exactly the cost
  buttons[1]->OnClick();
  buttons[1]->Buy();
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 0);
  EXPECT_EQ(sg::Prefs::getInt("Stuff0"), 1);
  EXPECT_EQ(sg::Prefs::getInt("FirstBuy"), 1);
  // The purchase is stored at once, but the scene is checked only after a step, which gives the
  // change time to happen.
  world->step();
  EXPECT_EQ(world->sceneIndex(), 0);
}

TEST_F(ShopTest, NotEnoughCashThrowsAndChangesNothing) {
  Money::Add(59, Money::TYPE_CASH);
  buttons[0]->OnClick();
  // The inner catch checks the message and throws on, so that EXPECT_THROW still sees the
  // exception and checks its type.
  EXPECT_THROW(
      {
        try {
          buttons[0]->Buy();
        } catch (const GameError& e) {
          EXPECT_STREQ(e.what(), "Not enough money!");
          throw;
        }
      },
      GameError);
  // The cash is one short of 60. A refused purchase must leave cash and keys as they were,
  // although the choice has already been previewed.
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 59);
  EXPECT_FALSE(sg::Prefs::hasKey("Stuff0"));
  EXPECT_FALSE(sg::Prefs::hasKey("FirstBuy"));
}

TEST_F(ShopTest, AdvertisementVariantChargesNothingAndCommitsOnTheReward) {
  world->create("Ads")->addComponent<BuyingAd>();
  world->step();
  Money::Add(500, Money::TYPE_CASH);
  buttons[2]->OnClick();
  // Buy only starts the wait for the advertisement: no cash is taken and no key written until
  // AdIsWatched is raised.
  buttons[2]->Buy();
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 500);
  EXPECT_FALSE(sg::Prefs::hasKey("Stuff0"));
  // The buttons may be gone when the reward arrives; the purchase is still committed.
  for (ClickAbleDecore* b : buttons) world->destroy(&b->gameObject());
  world->step();
  BuyingAd::AdIsWatched.raise();
  EXPECT_EQ(sg::Prefs::getInt("Stuff0"), 2);
  EXPECT_EQ(sg::Prefs::getInt("FirstBuy"), 1);
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 500);
  // With the key removed, a handler still subscribed would write it again at the second reward and
  // be noticed.
  sg::Prefs::deleteKey("Stuff0");
  BuyingAd::AdIsWatched.raise();  // the subscription went with the reward
  EXPECT_FALSE(sg::Prefs::hasKey("Stuff0"));
}

TEST_F(DecorationTest, CameraTurnsAndZoomsOntoTheNextItemWithoutMoving) {
  sg::Prefs::setInt("Stuff0", 0);
  buildRoom({60, 100});  // item 1 stands at (1, 0, 5)
  sg::GameObject* o = world->create("Camera");
  sg::Camera* camera = o->addComponent<sg::Camera>();
  camera->fieldOfView = 60.0f;
  o->addComponent<CameraDecor>([](CameraDecor& decor) {
    decor.viewOfField = {30.0f, 40.0f};
    decor.speedRotate = 2.0f;
    decor.speedZoom = 10.0f;
  });
  // At 0.1 seconds a frame the zoom moves at most 10 x 0.1 = 1 degree, so 60 becomes 59 after one.
  // The remaining 19 degrees to item 1's angle of 40 take 19 frames; the 100 below also give the
  // turn time to settle.
  world->setFrameSeconds(0.1);
  world->step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 59.0f);  // at most speedZoom x frame time per frame
  for (int i = 0; i < 100; ++i) world->step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
  EXPECT_EQ(o->position(), glm::vec3(0.0f));
  EXPECT_NEAR(glm::dot(o->forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 5.0f))), 1.0f, 1e-4f);
}

TEST_F(DecorationTest, OnlyTheFirstItemLeavesTheRatingMarker) {
  sg::Prefs::setInt("Stuff0", 0);
  buildRoom({60, 100, 140});
  // The choice lives in statics, so CommitBuy can run without any button. Item 1 is chosen here,
  // and FirstBuy, which the shop tests see written for item 0, must stay absent.
  ClickAbleDecore::choicenType = 1;
  ClickAbleDecore::choicenId = 0;
  ClickAbleDecore::CommitBuy();
  EXPECT_EQ(sg::Prefs::getInt("Stuff1"), 0);
  EXPECT_FALSE(sg::Prefs::hasKey("FirstBuy"));
}

TEST_F(DecorationTest, OnlyTheNextItemsPanelStaysActive) {
  sg::Prefs::setInt("Stuff0", 0);
  buildRoom({60, 100, 140});
  std::vector<sg::GameObject*> panels;
  for (int id = 0; id < 3; ++id) {
    sg::GameObject* panel = world->create("Panel" + std::to_string(id));
    // The id is set after the component is added, so the panel's decision has to wait for the step
    // below. One stored key makes item 1 the next, which leaves panel 1 active.
    panel->addComponent<EnableStuffChoice>()->id = id;
    panels.push_back(panel);
  }
  world->step();
  EXPECT_FALSE(panels[0]->activeSelf());
  EXPECT_TRUE(panels[1]->activeSelf());
  EXPECT_FALSE(panels[2]->activeSelf());
}

}  // namespace
