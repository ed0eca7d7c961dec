// God's wardrobe: buying items with stars, wearing them, keeping the choice across scenes, and the
// components that pose, animate and turn God.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "economy/ClickAbleItem.h"
#include "economy/GodBinded.h"
#include "economy/GodHandler.h"
#include "economy/GodPositioner.h"
#include "economy/GodSetAnimation.h"
#include "economy/SwipeRotate.h"
#include "platform/EngineFixture.h"
#include "platform/core/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Refusal.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "wallet/Money.h"

namespace {

using sg::log::Level;

// Puts God and his wardrobe buttons into a test world, steps it so that the components run, then
// clicks a button or raises SetProperty. Results are read from the item objects that are active,
// from GodHandler's static properties and from the preference store. "Prop" plus a category holds
// the item worn there, and "Prop" plus category and item marks a bought one. Settings have to be
// in the store before the first step, because the components read them when they first run. The
// later fixtures cover the pose, the animation parameters and turning God by swipe or mouse.
constexpr int kItems = 4;

// God with four items in every category, and wardrobe buttons, built as a scene would build them.
class WardrobeTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    prefsFile = useFreshPrefs();
  }

  // Components first run on the next step.
  GodHandler* buildGod() {
    // Settings and lists are filled in the callback, so they are complete before the handler first
    // runs.
    god = world->create("God");
    return god->addComponent<GodHandler>([&](GodHandler& handler) {
      // The position in this array is the category number used in keys and events: 0 glasses, 1
      // beards, 2 cloths, 3 hairs. Changing the order would make "Prop2" mean something other than
      // clothes.
      std::array<std::vector<sg::Handle<sg::GameObject>>*, GodHandler::CATEGORY_COUNT> lists = {
          &handler.glasses, &handler.beards, &handler.cloths, &handler.hairs};
      for (int c = 0; c < GodHandler::CATEGORY_COUNT; ++c) {
        sg::GameObject* category = world->create("Category" + std::to_string(c), god);
        for (int i = 0; i < kItems; ++i) {
          sg::GameObject* item = world->create("Item" + std::to_string(i), category);
          lists[size_t(c)]->push_back(item);
          // Kept as a plain pointer for worn(). It belongs to the current world, so after reopen()
          // God has to be built again before worn() is called.
          items[size_t(c)][size_t(i)] = item;
        }
      }
    });
  }

  // Which item of a category is shown: -1 for none, -2 for more than one.
  int worn(int category) const {
    // The first active item replaces -1 with its index and any further one turns the result into
    // -2. With items 1 and 3 active it goes -1, 1, -2.
    int shown = -1;
    for (int i = 0; i < kItems; ++i)
      if (items[size_t(category)][size_t(i)]->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }

  // The parts of one button that the tests look at. The world owns them, so the struct must not be
  // used after reopen().
  struct ItemButton {
    ClickAbleItem* item;
    sg::GameObject* priceTag;
    sg::Text* price;
    sg::GameObject* highlight;
  };
  // Builds a button for item `id` of category `type`. The price text is a child of the tag, so
  // hiding the tag hides the number too. The component settles into its bought or unbought look on
  // the next step.
  ItemButton button(int type, int id, int price, bool alwaysBought = false) {
    const std::string name = "Button" + std::to_string(type) + "_" + std::to_string(id);
    sg::GameObject* root = world->create(name);
    sg::GameObject* tag = world->create("PriceTag", root);
    sg::Text* text = world->create("Price", tag)->addComponent<sg::Text>();
    sg::GameObject* highlight = world->create("Choiced", root);
    auto* added = root->addComponent<ClickAbleItem>([&](ClickAbleItem& item) {
      item.type = type;
      item.id = id;
      item.price = price;
      item.AlwaysBought = alwaysBought;
      item.priceHandler = text;
      item.ChoicedIcon = highlight;
    });
    return {added, tag, text, highlight};
  }

  // A scene change: a new world, and the store as it was last saved.
  void reopen() {
    // Objects of the earlier world, including `god` and `items`, must not be touched after this.
    newWorld();
    sg::Prefs::open(prefsFile);
  }

  std::filesystem::path prefsFile;
  sg::GameObject* god = nullptr;
  std::array<std::array<sg::GameObject*, kItems>, GodHandler::CATEGORY_COUNT> items{};
};

TEST_F(WardrobeTest, FreshStoreWearsPlainItemsAndSavesEveryCategory) {
  int updates = 0;
  // Subscribed before the step, because the updates being counted are raised while the handler
  // first runs.
  GodHandler::StuffUpdated.addCallback([&] { ++updates; });
  buildGod();
  world->step();

  EXPECT_EQ(updates, GodHandler::CATEGORY_COUNT);
  reopen();  // the four keys were saved, not only written
  for (int c = 0; c < GodHandler::CATEGORY_COUNT; ++c) {
    SCOPED_TRACE(c);
    // A value of 0 alone would not prove that the key was written, so its presence is checked
    // separately.
    EXPECT_TRUE(sg::Prefs::hasKey("Prop" + std::to_string(c)));
    EXPECT_EQ(sg::Prefs::getInt("Prop" + std::to_string(c)), 0);
  }
}

TEST_F(WardrobeTest, StoredItemsAreWornAtStart) {
  // Each category gets a different number, so a handler that mixed up two lists or two keys would
  // fail here.
  const std::array<int, 4> stored = {1, 3, 2, 0};
  for (int c = 0; c < 4; ++c) sg::Prefs::setInt("Prop" + std::to_string(c), stored[size_t(c)]);
  buildGod();
  world->step();
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(worn(c), stored[size_t(c)]);
    EXPECT_EQ(GodHandler::properties.get()[size_t(c)], stored[size_t(c)]);
  }
}

TEST_F(WardrobeTest, StarsBuyAnItemOnlyWhenTheyCoverThePrice) {
  struct Case {
    const char* name;
    int stars;  // -1: no "Stars" key at all
    bool bought;
    int starsAfter;
  };
  // The price is 5, so 4 and 5 stars sit on either side of the limit, and 9 shows that only the
  // price is taken: 9 - 5 = 4.
  const std::vector<Case> cases = {
      {"no stars key", -1, false, 0},
      {"one short", 4, false, 4},
      {"exactly the price", 5, true, 0},
      {"more than the price", 9, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen();
    // The file is shared by the cases, so a purchase saved by one would otherwise still count as
    // owned in the next.
    sg::Prefs::deleteAll();
    if (c.stars >= 0) sg::Prefs::setInt("Stars", c.stars);
    buildGod();
    // Item 0 is what a fresh store wears, so its highlight is on at first and has to move to the
    // beard when that is bought.
    ItemButton plain = button(1, 0, 0);
    // Category 1, item 2: the choice is kept in "Prop1" and the bought marker in "Prop12".
    ItemButton beard = button(1, 2, 5);
    sg::GameObject* note = world->create("Note");
    auto* refusal =
        beard.item->gameObject().addComponent<sg::Refusal>([&](sg::Refusal& r) { r.note = note; });
    beard.item->gameObject().addComponent<sg::UiRect>();
    // Hidden before the click, so that seeing it active afterwards can only come from the refusal.
    note->setActive(false);
    world->step();
    // These states must hold before the click, or the checks after it would prove nothing.
    ASSERT_TRUE(beard.priceTag->activeSelf());
    EXPECT_EQ(beard.price->text, "5");
    ASSERT_TRUE(plain.highlight->activeSelf());

    beard.item->OnClick();

    // No step runs between the click and these checks, so charging, saving the marker, wearing and
    // moving the highlight must all happen within OnClick.
    EXPECT_EQ(sg::Prefs::getInt("Stars"), c.starsAfter);
    EXPECT_EQ(sg::Prefs::hasKey("Prop12"), c.bought);
    EXPECT_EQ(beard.item->isBought, c.bought);
    EXPECT_EQ(beard.priceTag->activeSelf(), !c.bought);
    EXPECT_EQ(worn(1), c.bought ? 2 : 0);
    EXPECT_EQ(sg::Prefs::getInt("Prop1"), c.bought ? 2 : 0);
    EXPECT_EQ(beard.highlight->activeSelf(), c.bought);
    EXPECT_EQ(plain.highlight->activeSelf(), !c.bought);
    EXPECT_EQ(refusal->shaking(), !c.bought) << "a press that buys nothing is answered, and only then";
    EXPECT_EQ(note->activeSelf(), !c.bought);
  }
}

TEST_F(WardrobeTest, OwnedItemsAreWornWithoutCharge) {
  // Three stars cannot cover a price of 20, so an item that is worn here cannot have been paid
  // for.
  sg::Prefs::setInt("Stars", 3);
  sg::Prefs::setInt("Prop31", 1);  // hair item 1 bought earlier
  buildGod();
  ItemButton free = button(0, 3, 20, /*alwaysBought=*/true);
  ItemButton owned = button(3, 1, 20);
  world->step();
  EXPECT_FALSE(free.priceTag->activeSelf());
  EXPECT_FALSE(owned.priceTag->activeSelf());
  EXPECT_TRUE(owned.item->isBought);

  free.item->OnClick();
  owned.item->OnClick();

  EXPECT_EQ(sg::Prefs::getInt("Stars"), 3);
  EXPECT_EQ(worn(0), 3);
  EXPECT_EQ(worn(3), 1);
  EXPECT_FALSE(sg::Prefs::hasKey("Prop03"));  // free items leave no bought marker
}

TEST_F(WardrobeTest, BoughtItemIsWornInTheNextScene) {
  // 30 stars less the price of 12 leave the 18 checked at the end.
  sg::Prefs::setInt("Stars", 30);
  buildGod();
  ItemButton robe = button(2, 3, 12);
  world->step();
  robe.item->OnClick();

  // Nothing here saves explicitly. The click itself must have written stars, marker and choice to
  // the file, or opening it again would lose them.
  reopen();
  buildGod();
  // A new button with the same type and id finds the marker "Prop23" left by the first one.
  ItemButton again = button(2, 3, 12);
  world->step();
  EXPECT_EQ(worn(2), 3);
  EXPECT_TRUE(again.item->isBought);
  EXPECT_FALSE(again.priceTag->activeSelf());
  EXPECT_TRUE(again.highlight->activeSelf());
  EXPECT_EQ(sg::Prefs::getInt("Stars"), 18);
}

TEST_F(WardrobeTest, DamagedStoreShowsThePlainItemWithAWarning) {
  // A valid value beside the damaged ones: it must be kept, which is why the loop below starts at
  // category 1.
  sg::Prefs::setInt("Prop0", 2);
  sg::Prefs::setInt("Prop1", kItems);  // one past the end
  sg::Prefs::setInt("Prop2", -1);
  sg::Prefs::setInt("Prop3", 1000000);
  buildGod();
  world->step();
  EXPECT_EQ(worn(0), 2);
  for (int c = 1; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(worn(c), 0);
    EXPECT_EQ(GodHandler::properties.get()[size_t(c)], 0);
    EXPECT_EQ(sg::Prefs::getInt("Prop" + std::to_string(c)), 0);  // the store is mended too
    EXPECT_TRUE(logs.has(Level::Warning, {"category " + std::to_string(c), "wearing item 0"}));
  }
}

TEST_F(WardrobeTest, AskingForAMissingItemOrCategoryNeverIndexesOutside) {
  buildGod();
  world->step();
  // Item 3 is put on first, so the 0 expected below shows that a missing item falls back to the
  // plain one instead of leaving the last choice on.
  GodHandler::SetProperty.raise(2, 3);
  GodHandler::SetProperty.raise(2, 9);
  EXPECT_EQ(worn(2), 0);
  // An unknown category has no plain item to fall back to: it is reported and no key is written
  // for it.
  GodHandler::SetProperty.raise(7, 1);
  EXPECT_TRUE(logs.has(Level::Warning, {"no wardrobe category 7"}));
  EXPECT_FALSE(sg::Prefs::hasKey("Prop7"));
}

TEST_F(WardrobeTest, SetPropertyWithoutGodDoesNothing) {
  buildGod();
  world->step();
  world->destroy(god);
  // Destruction is completed by a step, so the event below finds no handler left.
  world->step();
  // The handler wrote "Prop1" when it started. Without clearing it, the key would be there
  // whatever the event did.
  sg::Prefs::deleteAll();
  GodHandler::SetProperty.raise(1, 2);
  EXPECT_FALSE(sg::Prefs::hasKey("Prop1"));
}

// Places God at `home` with a pose object elsewhere, then checks that choosing clothes 2 moves him
// to that pose once. The stored clothes are passed to build(), which runs the first step itself.
class GodPositionerTest : public WardrobeTest {
 protected:
  void build(int storedClothes) {
    sg::Prefs::setInt("Prop2", storedClothes);
    buildGod();
    // Set before the step, since the positioner may already move God during it.
    god->setPosition({1.0f, 0.0f, 0.0f});
    sg::GameObject* pose = world->create("NewPose");
    pose->setPosition({-2.0f, 0.5f, 3.0f});
    god->addComponent<GodPositioner>([&](GodPositioner& positioner) { positioner.newPose = pose; });
    world->step();
  }
  // The two places differ in every coordinate, so a move of only some axes would be noticed.
  const glm::vec3 home{1.0f, 0.0f, 0.0f};
  const glm::vec3 posed{-2.0f, 0.5f, 3.0f};
};

TEST_F(GodPositionerTest, StoredClothesTwoMovesGodAtStartAndOnlyOnce) {
  build(2);
  EXPECT_EQ(god->position(), posed);
  EXPECT_TRUE(logs.has(Level::Info, {"Setted new pose"}));
  // The positioner removes itself after the move, and the removal shows only once another step has
  // run.
  world->step();
  EXPECT_EQ(god->getComponent<GodPositioner>(), nullptr);
}

TEST_F(GodPositionerTest, OtherClothesLeaveGodAtHisPlace) {
  build(1);
  EXPECT_EQ(god->position(), home);
  // Item 3 is a change of clothes, but only item 2 triggers the move.
  GodHandler::SetProperty.raise(2, 3);
  EXPECT_EQ(god->position(), home);
}

TEST_F(GodPositionerTest, ChoosingClothesTwoMovesHimAndLaterChoicesKeepHimThere) {
  build(0);
  GodHandler::SetProperty.raise(2, 2);
  EXPECT_EQ(god->position(), posed);
  // A third place, away from both the home and the pose, so that a second move could not go
  // unnoticed.
  god->setPosition({5.0f, 0.0f, 0.0f});
  GodHandler::SetProperty.raise(2, 1);  // same frame: the positioner is already on its way out
  GodHandler::SetProperty.raise(2, 2);
  world->step();
  // Raised again after the step has removed the positioner, which must have left nothing behind
  // that still answers the event.
  GodHandler::SetProperty.raise(2, 2);
  EXPECT_EQ(god->position(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(WardrobeTest, GodSetAnimationSetsTheParameterNamedAfterItsValue) {
  struct Case {
    GodSetAnimation::AnimList list;
    bool sit, dance;
  };
  for (const Case& c : std::vector<Case>{{GodSetAnimation::AnimList::Default, false, false},
                                         {GodSetAnimation::AnimList::Sit, true, false},
                                         {GodSetAnimation::AnimList::Dance, false, true}}) {
    SCOPED_TRACE(int(c.list));
    sg::GameObject* figure = world->instantiate("templates/god");
    ASSERT_NE(figure, nullptr);
    auto* animator = figure->getComponent<sg::Animator>();
    ASSERT_NE(animator, nullptr);
    // The value is set in the callback because the component acts on it when it first runs, in the
    // step below.
    figure->addComponent<GodSetAnimation>([&](GodSetAnimation& setter) { setter.list = c.list; });
    world->step();
    EXPECT_EQ(animator->getBool("Sit"), c.sit);
    EXPECT_EQ(animator->getBool("Dance"), c.dance);
    // Each case gets its own figure, so a parameter set by the one before cannot carry over.
    world->destroy(figure);
    world->step();
  }
}

TEST_F(WardrobeTest, GodTemplateHasClipsAndFourOrMoreItemsPerCategory) {
  sg::GameObject* figure = world->instantiate("templates/god");
  world->step();
  auto* animator = figure->getComponent<sg::Animator>();
  ASSERT_NE(animator, nullptr);
  std::vector<std::string> parameters;
  for (const auto& clip : animator->clips) parameters.push_back(clip.when);
  EXPECT_THAT(parameters, ::testing::IsSupersetOf({"Sit", "Dance", ""}));

  auto* handler = figure->getComponent<GodHandler>();
  ASSERT_NE(handler, nullptr);
  for (int c = 0; c < GodHandler::CATEGORY_COUNT; ++c) {
    SCOPED_TRACE(c);
    // propertyList holds pointers to the four item lists, indexed by category number.
    const auto& list = *handler->propertyList[size_t(c)];
    ASSERT_GE(list.size(), 4u);
    // With a fresh store exactly one item may be active, and it has to be the first.
    int shown = 0;
    for (const auto& item : list) {
      ASSERT_NE(item.get(), nullptr);
      shown += item.get()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(list[0].get()->activeSelf());
  }
}

TEST_F(WardrobeTest, GodBindedFollowsItsObject) {
  sg::GameObject* owner = world->create("Owner");
  sg::GameObject* other = world->create("Other");
  other->setActive(false);
  // Both objects start inactive, so activating the owner is a real change that the component has
  // to pass on. No step is needed for it in either direction.
  owner->setActive(false);
  owner->addComponent<GodBinded>()->binded = other;
  owner->setActive(true);
  EXPECT_TRUE(other->activeSelf());
  owner->setActive(false);
  EXPECT_FALSE(other->activeSelf());
}

// Steps a lone figure through touch or mouse frames and compares its turn with perFrame(). The
// screen width is set before the component is added, because the component takes its scale from
// it.
class SwipeRotateTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    world->setScreenSize(1080, 1920);
    figure = world->create("God");
    rotate = figure->addComponent<SwipeRotate>();
    rotate->rotationCoof = 90.0f;
    world->step();  // first run
  }
  // Signed turn about y of the figure, degrees.
  float yaw() const {
    // The angle is 0 when the figure faces +z and grows towards +x, within plus or minus 180
    // degrees.
    const glm::vec3 f = figure->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // A drag as wide as the screen turns 90 degrees a second. One of 100 pixels gives 90 * 100 /
  // 1080, about 8.3 degrees a second, times the length of a frame.
  float perFrame(float pixels) const {
    return rotate->rotationCoof * float(world->frameSeconds()) * pixels / 1080.0f;
  }

  sg::GameObject* figure = nullptr;
  SwipeRotate* rotate = nullptr;
};

TEST_F(SwipeRotateTest, SidewaysHoldTurnsAtARateSetByTheDistance) {
  EXPECT_EQ(rotate->screenCoof, 1080.0f);
  for (float dx : {100.0f, -100.0f}) {
    SCOPED_TRACE(dx);
    // The figure is shared by both directions, so the turn left by the first has to be undone.
    figure->setLocalRotation(glm::quat(1, 0, 0, 0));
    finger(sg::TouchPhase::Began, {500, 500});
    EXPECT_TRUE(rotate->tap());
    EXPECT_NEAR(yaw(), 0.0f, 1e-4f);
    finger(sg::TouchPhase::Moved, {500 + dx, 500});
    EXPECT_FALSE(rotate->tap());
    EXPECT_EQ(rotate->swipeDelta(), glm::vec2(dx, 0));
    const float one = std::copysign(perFrame(100.0f), dx);
    EXPECT_NEAR(yaw(), one, 1e-3f);
    // The finger rests, yet the figure turns by the same amount again: the rate follows the
    // distance from where the press began, not the movement within the frame.
    finger(sg::TouchPhase::Stationary, {500 + dx, 500});
    EXPECT_NEAR(yaw(), 2 * one, 1e-3f);
    finger(sg::TouchPhase::Ended, {500 + dx, 500});
    EXPECT_FALSE(SwipeRotate::dragging);
    sg::Input::setFrame({});
    world->step();
    EXPECT_NEAR(yaw(), 2 * one, 1e-3f);
  }
}

TEST_F(SwipeRotateTest, MostlyVerticalDragTurnsNothing) {
  finger(sg::TouchPhase::Began, {500, 500});
  // 40 pixels sideways against 200 vertical, so the drag does not count as a turn.
  finger(sg::TouchPhase::Moved, {540, 700});
  EXPECT_NEAR(yaw(), 0.0f, 1e-4f);
}

TEST_F(SwipeRotateTest, DiagonalDragTurnsByItsWholeLength) {
  finger(sg::TouchPhase::Began, {500, 500});
  finger(sg::TouchPhase::Moved, {440, 420});  // 60 left, 80 down: more vertical than sideways
  EXPECT_NEAR(yaw(), 0.0f, 1e-4f);
  finger(sg::TouchPhase::Moved, {420, 440});  // 80 left, 60 down: sideways, length 100
  // Measured from the press at (500, 500) the drag is (-80, -60), length 100. Its sideways part
  // gives only the sign, here negative for left.
  EXPECT_NEAR(yaw(), -perFrame(100.0f), 1e-3f);
}

TEST_F(SwipeRotateTest, MouseDragWithoutTouchesTurnsToo) {
  sg::InputFrame in;
  in.leftWentDown = in.leftHeld = true;
  in.mousePosition = {300, 300};
  stepWith(in);
  // The press lasts one frame, while leftHeld stays true in the reused frame, which makes this a
  // drag of 50 pixels to the right.
  in.leftWentDown = false;
  in.mousePosition = {350, 300};
  stepWith(in);
  EXPECT_NEAR(yaw(), perFrame(50.0f), 1e-3f);
}

}  // namespace
