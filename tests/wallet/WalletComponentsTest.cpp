/*
 * Runs the wallet's components in a test world: one writes a balance into a text, one grants money
 * when it is enabled, and one wipes the preference store. The tests configure a component in the
 * callback passed to addComponent, then change money or toggle the object, and read the outcome
 * from the text, the store, the saved file or the captured log. Showers learn of changes through
 * Money::newOperation, while a wipe and an object's destruction are checked only after
 * world->step().
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "wallet/DeleteData.h"
#include "wallet/Money.h"
#include "wallet/MoneyCheat.h"
#include "wallet/MoneyShower.h"
#include "wallet/WalletFixture.h"

namespace {

using economy_testing::WalletTest;

class MoneyShowerTest : public WalletTest {
 protected:
  // A shower on an object with a text widget; the mode is set before the shower is created.
  sg::Text* showerText(MoneyShower::mode mode) {
    sg::GameObject* o = world->create("Balance");
    // The shower's own text field stays unset here, so it falls back to this widget on the same
    // object.
    sg::Text* text = o->addComponent<sg::Text>();
    o->addComponent<MoneyShower>([&](MoneyShower& shower) { shower.showMode = mode; });
    return text;
  }
};

// No world step lies between a change and its check, so the text has to be written during the
// announcement itself. Both showers hear each one, yet keep to their own currency.
TEST_F(MoneyShowerTest, ShowsItsBalanceAndFollowsEveryChangeAtOnce) {
  sg::Text* stars = showerText(MoneyShower::mode::star);
  sg::Text* cash = showerText(MoneyShower::mode::cash);
  EXPECT_EQ(stars->text, "0");
  EXPECT_EQ(cash->text, "0");

  Money::Add(3, Money::TYPE_STARS);
  EXPECT_EQ(stars->text, "3");
  Money::Add(1250, Money::TYPE_CASH);
  EXPECT_EQ(cash->text, "1250");
  Money::Draw(1000, Money::TYPE_CASH);
  EXPECT_EQ(cash->text, "250");
  EXPECT_EQ(stars->text, "3");
}

TEST_F(MoneyShowerTest, WritesNegativeBalancesWithASign) {
  // Stored before the shower exists, because setInt announces nothing and the shower would not
  // hear of it later.
  sg::Prefs::setInt("Cash", -40);
  EXPECT_EQ(showerText(MoneyShower::mode::cash)->text, "-40");
}

TEST_F(MoneyShowerTest, UnknownModeLeavesTheTextAlone) {
  sg::GameObject* o = world->create("Balance");
  sg::Text* text = o->addComponent<sg::Text>();
  text->text = "scene text";
  o->addComponent<MoneyShower>([](MoneyShower& shower) { shower.showMode = MoneyShower::mode(7); });
  Money::Add(3, Money::TYPE_CASH);
  EXPECT_EQ(text->text, "scene text");
}

TEST_F(MoneyShowerTest, WritesToTheTextItWasGivenElseItsOwn) {
  sg::GameObject* label = world->create("Label");
  sg::Text* elsewhere = label->addComponent<sg::Text>();
  sg::GameObject* o = world->create("Balance");
  sg::Text* own = o->addComponent<sg::Text>();
  o->addComponent<MoneyShower>([&](MoneyShower& shower) { shower.text = elsewhere; });
  Money::Add(8, Money::TYPE_CASH);
  EXPECT_EQ(elsewhere->text, "8");
  EXPECT_EQ(own->text, "");
}

TEST_F(MoneyShowerTest, WithoutAnyTextItWarnsAndKeepsWorking) {
  world->create("Bare")->addComponent<MoneyShower>();
  EXPECT_TRUE(logs.has(sg::log::Level::Warning, {"MoneyShower", "Bare", "no text"}));
  Money::Add(2, Money::TYPE_CASH);
  EXPECT_EQ(logs.count(sg::log::Level::Error), 0u);
}

TEST_F(MoneyShowerTest, DestroyedShowerStopsListening) {
  sg::Text* cash = showerText(MoneyShower::mode::cash);
  sg::destroy(&cash->gameObject());
  world->step();
  // This fixture adds no listener of its own, so an empty list means the shower has removed its
  // callback.
  EXPECT_TRUE(Money::newOperation.empty());
  Money::Add(5, Money::TYPE_CASH);
  EXPECT_EQ(logs.count(sg::log::Level::Error), 0u);
}

class MoneyCheatTest : public WalletTest {
 protected:
  MoneyCheat* cheat(int code, int amount, bool once) {
    object = world->create("Cheat");
    // Switched off before the component is added, so that the grant waits until the test activates
    // the object.
    object->setActive(false);
    return object->addComponent<MoneyCheat>([&](MoneyCheat& c) {
      c.code = code;
      c.amount = amount;
      c.cheatOnce = once;
    });
  }
  // Passes through inactive first, so that the activation counts as a new enabling. Needs cheat()
  // to have set the object.
  void enableAgain() {
    object->setActive(false);
    object->setActive(true);
  }

  sg::GameObject* object = nullptr;
};

// Code 1 pays Stars and is marked under "Cheat1". The wipe removes the marker and the balance
// together, so the next enabling grants again and the total is 100, not 200.
TEST_F(MoneyCheatTest, OnceOnlyGrantIsMadeOnceUntilTheSaveIsWiped) {
  cheat(1, 100, true);
  object->setActive(true);
  EXPECT_EQ(Money::Get(Money::TYPE_STARS), 100);
  EXPECT_EQ(sg::Prefs::getInt("Cheat1"), 1);
  EXPECT_EQ(saved("Cheat1"), 1);  // made durable by the wallet's save

  enableAgain();
  enableAgain();
  EXPECT_EQ(Money::Get(Money::TYPE_STARS), 100);

  world->create("Wipe")->addComponent<DeleteData>();
  world->step();
  enableAgain();
  EXPECT_EQ(Money::Get(Money::TYPE_STARS), 100);
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 0);
}

// Three enablings pay 3 x 25 = 75: the first activation, the object's toggle and the component's
// own toggle.
TEST_F(MoneyCheatTest, RepeatedGrantComesWithEveryEnabling) {
  MoneyCheat* c = cheat(0, 25, false);
  object->setActive(true);
  enableAgain();
  c->setEnabled(false);
  c->setEnabled(true);
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 75);
  EXPECT_EQ(Money::Get(Money::TYPE_STARS), 0);
}

// A grant with a code that is no currency fails after its marker went in, so a once-only one is not
// tried again.
TEST_F(MoneyCheatTest, WrongCodeFailsOnceAndLeavesItsMarker) {
  cheat(4, 10, true);
  object->setActive(true);
  // The failure from the wallet arrives as a logged error, and setActive returns normally.
  EXPECT_TRUE(logs.has(sg::log::Level::Error, {"Wrong type"}));
  EXPECT_EQ(sg::Prefs::getInt("Cheat4"), 1);
  EXPECT_FALSE(sg::Prefs::hasKey("Cash"));
  EXPECT_FALSE(sg::Prefs::hasKey("Stars"));

  // Emptied so that the count below covers the second enabling alone.
  logs.lines.clear();
  enableAgain();
  EXPECT_EQ(logs.count(sg::log::Level::Error), 0u);
}

TEST_F(WalletTest, DeleteDataWipesEveryKeyWhenItFirstRunsWithoutSaving) {
  for (const char* key : {"Cash", "Stars", "Level", "Stuff0", "FirstBuy", "Prop0", "Prop12", "Music"})
    sg::Prefs::setInt(key, 3);
  // Puts the values in the file first, so that the wiped store and the untouched file can be told
  // apart below.
  sg::Prefs::save();

  world->create("Wipe")->addComponent<DeleteData>();
  EXPECT_TRUE(sg::Prefs::hasKey("Cash"));  // not before its first run
  world->step();
  for (const char* key : {"Cash", "Stars", "Level", "Stuff0", "FirstBuy", "Prop0", "Prop12", "Music"})
    EXPECT_FALSE(sg::Prefs::hasKey(key)) << key;
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 0);
  EXPECT_EQ(saved("Cash"), 3);  // durable only with the next save

  // Any wallet change saves the store as it now stands, without the wiped keys, and so drops them
  // from the file too.
  Money::Add(1, Money::TYPE_STARS);
  EXPECT_EQ(saved("Cash"), std::nullopt);
  EXPECT_EQ(saved("Level"), std::nullopt);
}

}  // namespace
