// The shipped decoration and wardrobe scenes, bought from with a finger: each room item's panel asks the
// price its purchase charges and buys that item; each wardrobe button dresses God in the item it shows.
#include <string>
#include <utility>
#include <vector>

#include "economy/EnableStuffChoice.h"
#include "economy/GodHandler.h"
#include "economy/StuffHolder.h"
#include "platform/EngineFixture.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "wallet/Money.h"

namespace {

constexpr int kHomeScene = 0;
constexpr int kWardrobeScene = 2;
constexpr int kDecorationScene = 3;
constexpr int kPlenty = 100000;

using ShippedShopTest = sg::testing::EngineTest;

// Items are bought in the room's order: with k bought, item k's panel is the one up, and buying from it
// charges the cost it shows and stores item k.
TEST_F(ShippedShopTest, EachItemsPanelAsksWhatItsPurchaseChargesAndBuysThatItem) {
  openScene(kDecorationScene);
  world->step();
  const int items = StuffHolder::stuffCount;
  ASSERT_GT(items, 1);
  for (int k = 0; k < items; ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    std::vector<std::pair<std::string, int>> store{{"Level", 2}, {"Cash", kPlenty}};
    for (int i = 0; i < k; ++i) store.emplace_back(StuffHolder::KeyOf(i), 0);
    openScene(kDecorationScene, store);
    world->step();
    const std::vector<EnableStuffChoice*> up = world->findComponents<EnableStuffChoice>();
    ASSERT_EQ(up.size(), 1u) << "one panel up";
    ASSERT_EQ(up[0]->id, k);
    const std::string panel = "Canvas/Choices/" + up[0]->gameObject().name();
    const std::string asked = component<sg::Text>(panel + "/Price/Amount").text;
    tapOn(panel + "/Variant1");
    tapOn(panel + "/Buy");
    world->step();
    EXPECT_EQ(std::to_string(kPlenty - Money::Get(Money::TYPE_CASH)), asked) << "charged what the panel asks";
    EXPECT_EQ(sg::Prefs::getInt(StuffHolder::KeyOf(k), -1), 1) << "variant 1 of this item stored";
    EXPECT_EQ(world->sceneIndex(), kHomeScene);
  }
}

TEST_F(ShippedShopTest, EachWardrobeButtonDressesGodInTheItemOfItsRowAndPlace) {
  struct Row {
    const char* name;  // under Canvas/Shelf
    int category;
    const char* worn;  // God's objects of the category, numbered from 0
  };
  const Row rows[] = {{"Glasses", 0, "God/Body/Head/Glasses/Glasses"},
                      {"Beards", 1, "God/Body/Head/Beards/Beard"},
                      {"Clothes", 2, "God/Body/Cloths/Robe"},
                      {"Hair", 3, "God/Body/Head/Hairs/Hair"}};
  constexpr int kItems = 4;
  for (const Row& row : rows) {
    for (int item = 0; item < kItems; ++item) {
      SCOPED_TRACE(std::string(row.name) + " item " + std::to_string(item));
      // Another item of the row is worn first, so that the press has to change it.
      const int before = item == 0 ? 1 : 0;
      openScene(kWardrobeScene, {{"Level", 2},
                                 {"Stars", kPlenty},
                                 {GodHandler::KeyOf(row.category), before},
                                 {GodHandler::KeyOf(row.category, before), 1}});
      world->step();
      const std::string button = std::string("Canvas/Shelf/") + row.name + "/Item" + std::to_string(item);
      const std::string price = component<sg::Text>(button + "/Tag/Price").text;
      tapOn(button);
      world->step();
      for (int other = 0; other < kItems; ++other)
        EXPECT_EQ(object(row.worn + std::to_string(other)).activeSelf(), other == item) << other;
      EXPECT_EQ(std::to_string(kPlenty - Money::Get(Money::TYPE_STARS)), item == 0 ? "0" : price);
      EXPECT_EQ(sg::Prefs::getInt(GodHandler::KeyOf(row.category)), item);
    }
  }
}

}  // namespace
