/*
 * Checks Money's two balances, which are kept as integers in the preference store, and the order
 * of events when one changes: store, save to disk, then raise Money::newOperation. Each test
 * starts from the fixture's fresh store with a listener already subscribed. Money::Get and
 * sg::Prefs show the live store while saved parses the file, so a value that was set but not yet
 * saved appears in the first and is missing from the second. Several tests rely on that gap to
 * tell whether a call saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/Prefs.h"
#include "rules/GameError.h"
#include "wallet/Money.h"
#include "wallet/WalletFixture.h"

namespace {

using economy_testing::WalletTest;

// Counts newOperation and records what the saved file held at that moment.
class MoneyTest : public WalletTest {
 protected:
  // The base runs first because it sets the file that saved reads. Reading it inside the callback
  // catches the disk as it was during the raise, which a check after Money's call returns could
  // not show.
  void SetUp() override {
    WalletTest::SetUp();
    Money::newOperation.addCallback([this] {
      ++raised;
      savedCashWhenRaised = saved("Cash");
    });
  }

  // Set back to 0 after a test prepares its balances, so that the count covers only the step under
  // test.
  int raised = 0;
  // Overwritten by each raise; empty before the first one, and also when the file held no Cash at
  // that moment.
  std::optional<int> savedCashWhenRaised;
};

TEST_F(MoneyTest, FreshStoreReadsZeroAndRefusesToSpend) {
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 0);
  EXPECT_EQ(Money::Get(Money::TYPE_STARS), 0);
  EXPECT_FALSE(Money::Draw(1, Money::TYPE_CASH));
  // Spending nothing from a balance that was never stored is refused too.
  EXPECT_FALSE(Money::Draw(0, Money::TYPE_CASH));
  // Neither a read nor a refused spend may create the key, because a stored 0 differs from a
  // missing one: drawing 0 succeeds only on the former.
  EXPECT_FALSE(sg::Prefs::hasKey("Cash"));
  EXPECT_EQ(raised, 0);
}

TEST_F(MoneyTest, AddCreatesTheBalanceSavesAndThenAnnounces) {
  Money::Add(30, Money::TYPE_CASH);
  EXPECT_EQ(sg::Prefs::getInt("Cash"), 30);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(savedCashWhenRaised, 30);  // on disk before any listener heard of it

  Money::Add(12, Money::TYPE_CASH);
  Money::Add(3, Money::TYPE_STARS);
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 42);
  EXPECT_EQ(Money::Get(Money::TYPE_STARS), 3);
  EXPECT_EQ(saved("Stars"), 3);
  EXPECT_EQ(raised, 3);
}

TEST_F(MoneyTest, AddingZeroStillStoresSavesAndAnnounces) {
  Money::Add(0, Money::TYPE_STARS);
  EXPECT_TRUE(sg::Prefs::hasKey("Stars"));
  EXPECT_EQ(saved("Stars"), 0);
  EXPECT_EQ(raised, 1);
}

TEST_F(MoneyTest, StoredZeroCanBeSpentDownToZero) {
  sg::Prefs::setInt("Cash", 0);
  EXPECT_TRUE(Money::Draw(0, Money::TYPE_CASH));
  EXPECT_EQ(sg::Prefs::getInt("Cash"), 0);
  // Holding 0 rather than being empty proves that even a spend of nothing was written before the
  // raise.
  EXPECT_EQ(savedCashWhenRaised, 0);
  EXPECT_EQ(raised, 1);
}

TEST_F(MoneyTest, ExactBalanceIsSpentAndOneMoreIsRefusedWithoutASave) {
  Money::Add(50, Money::TYPE_CASH);
  raised = 0;
  sg::Prefs::setInt("Level", 4);  // unsaved: shows whether a refused spend saved the store

  EXPECT_FALSE(Money::Draw(51, Money::TYPE_CASH));
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 50);
  EXPECT_EQ(saved("Level"), std::nullopt);
  EXPECT_EQ(raised, 0);

  EXPECT_TRUE(Money::Draw(50, Money::TYPE_CASH));
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 0);
  EXPECT_EQ(savedCashWhenRaised, 0);
  // An accepted spend saves the whole store, so the pending Level reaches the disk with it.
  EXPECT_EQ(saved("Level"), 4);
  EXPECT_EQ(raised, 1);
}

// A queue's payout is one write: a crash between two saves must not keep the cash and lose the stars.
TEST_F(MoneyTest, APayoutCreditsBothCurrenciesInOneSave) {
  Money::Add(5, Money::TYPE_STARS);
  int saves = 0;
  // Counted by the step reported after a save's rename, so crediting the currencies in separate
  // saves would give 2.
  sg::prefs_testing::setSaveStepHook([&](std::string_view step) {
    if (step == "after-rename") ++saves;
  });
  raised = 0;
  sg::Prefs::setInt("Level", 2);  // pending, as a level's last queue leaves it
  Money::Pay(30, 3);
  // The hook refers to the local counter, so it is removed before that goes out of scope.
  sg::prefs_testing::setSaveStepHook(nullptr);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(saved("Cash"), 30);
  EXPECT_EQ(saved("Stars"), 8);
  EXPECT_EQ(saved("Level"), 2);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(savedCashWhenRaised, 30);

  // A bad amount in either place writes nothing at all.
  EXPECT_THROW(Money::Pay(10, -1), GameError);
  EXPECT_THROW(Money::Pay(-10, 1), GameError);
  // Crediting one currency before checking both amounts would show here as 40 cash or 9 stars.
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 30);
  EXPECT_EQ(Money::Get(Money::TYPE_STARS), 8);
}

TEST_F(MoneyTest, CurrenciesAreKeptApart) {
  Money::Add(7, Money::TYPE_STARS);
  EXPECT_FALSE(Money::Draw(1, Money::TYPE_CASH));
  EXPECT_TRUE(Money::Draw(7, Money::TYPE_STARS));
  EXPECT_FALSE(sg::Prefs::hasKey("Cash"));
}

// A bad call fails before touching the store; a call wrong in both ways reports the amount.
TEST_F(MoneyTest, BadAmountsAndTypesFailBeforeTouchingTheStore) {
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Add, wrong type", [] { Money::Add(5, 2); }, "Wrong type"},
      {"Add, negative", [] { Money::Add(-1, Money::TYPE_CASH); }, "Sum must be more or equal than 0"},
      {"Add, both", [] { Money::Add(-1, 2); }, "Sum must be more or equal than 0"},
      {"Draw, wrong type", [] { Money::Draw(5, -1); }, "Wrong type"},
      {"Draw, negative", [] { Money::Draw(-3, Money::TYPE_STARS); }, "Sum must be more or equal than 0"},
      {"Draw, both", [] { Money::Draw(-3, 7); }, "Sum must be more or equal than 0"},
      {"Get, wrong type", [] { Money::Get(2); }, "Wrong type"},
  };
  // Set but not saved, so the file still lacking Cash at the end shows that no bad call wrote it.
  sg::Prefs::setInt("Cash", 10);
  sg::Prefs::setInt("Stars", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "did not fail";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.message.c_str());
    }
  }
  EXPECT_EQ(sg::Prefs::getInt("Cash"), 10);
  EXPECT_EQ(sg::Prefs::getInt("Stars"), 10);
  EXPECT_EQ(saved("Cash"), std::nullopt);
  EXPECT_EQ(raised, 0);
}

TEST_F(MoneyTest, BalanceStopsAtTheLargest32BitValue) {
  sg::Prefs::setInt("Cash", INT_MAX - 5);
  // The plain sum would pass the limit by 5; the excess is dropped instead of wrapping to a
  // negative balance.
  Money::Add(10, Money::TYPE_CASH);
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), INT_MAX);
  Money::Add(INT_MAX, Money::TYPE_CASH);
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), INT_MAX);
  EXPECT_TRUE(Money::Draw(INT_MAX, Money::TYPE_CASH));
  EXPECT_EQ(Money::Get(Money::TYPE_CASH), 0);
}

TEST_F(MoneyTest, ListenersRunInSubscriptionOrderAfterEachChange) {
  std::vector<std::string> calls;
  // Reading the balance inside the callback shows that listeners already see the new value: 5
  // after the add, then 3 after drawing 2.
  Money::newOperation.addCallback([&] { calls.push_back("first:" + std::to_string(Money::Get(0))); });
  Money::newOperation.addCallback([&] { calls.push_back("second:" + std::to_string(Money::Get(0))); });
  Money::Add(5, Money::TYPE_CASH);
  Money::Draw(2, Money::TYPE_CASH);
  EXPECT_THAT(calls, ::testing::ElementsAre("first:5", "second:5", "first:3", "second:3"));
}

}  // namespace
