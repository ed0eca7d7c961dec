#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/StaticState.h"

namespace sg {
namespace {

// Registers resets that write into `ran` and removes whatever is still registered afterwards, so the
// shared registry is as it was for the next test.
class StaticStateTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::resetAll(); }
  void TearDown() override {
    for (int token : tokens_) StaticState::remove(token);
  }

  int add(StaticState::ResetFn fn) {
    const int token = StaticState::add(std::move(fn));
    tokens_.push_back(token);
    return token;
  }
  int addNamed(const std::string& name) {
    return add([this, name] { ran.push_back(name); });
  }

  std::vector<std::string> ran;

 private:
  std::vector<int> tokens_;
};

TEST_F(StaticStateTest, RunsResetsInRegistrationOrderAndSkipsRemovedOnes) {
  addNamed("a");
  const int b = addNamed("b");
  addNamed("c");
  StaticState::remove(b);
  StaticState::remove(987654);  // unknown token: nothing happens

  StaticState::resetAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
}

TEST_F(StaticStateTest, TokensAreDistinctAndNeverZero) {
  const int first = addNamed("x");
  const int second = addNamed("x");
  EXPECT_NE(first, second);
  EXPECT_NE(first, 0);  // Resettable keeps 0 for "not registered"
  EXPECT_NE(second, 0);
}

TEST_F(StaticStateTest, ResetThatRegistersAnotherRunsItOnTheNextPassOnly) {
  bool first = true;
  add([&] {
    ran.push_back("outer");
    if (!first) return;
    first = false;
    addNamed("added");
    for (int i = 0; i < 64; ++i) add([] {});  // enough to make any storage being walked grow
  });
  addNamed("after");

  StaticState::resetAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "after"}));
  ran.clear();
  StaticState::resetAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "after", "added"}));
}

TEST_F(StaticStateTest, ResetThatRemovesALaterOneSkipsItAndMayRemoveItself) {
  int self = 0;
  int later = 0;
  self = add([&] {
    ran.push_back("self");
    StaticState::remove(later);
    StaticState::remove(self);
  });
  later = addNamed("later");
  addNamed("last");

  StaticState::resetAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"self", "last"}));
  ran.clear();
  StaticState::resetAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"last"}));
}

// A reset that destroys a Resettable (say, a scene holding one) must not make resetAll call the dead
// object's reset: under the address sanitizer that would be a use after free.
TEST_F(StaticStateTest, ResetThatDestroysAResettableSkipsIt) {
  auto owned = std::make_unique<Resettable<int>>(1);
  add([&] { owned.reset(); });
  *owned = 5;
  StaticState::resetAll();
  EXPECT_EQ(owned, nullptr);
}

TEST_F(StaticStateTest, ResettableGoesBackToItsInitialValue) {
  Resettable<std::string> name("launch");
  Resettable<int> counter;
  name = "changed";
  counter.get() += 3;
  name->append("!");
  EXPECT_EQ(name.get(), "changed!");
  EXPECT_EQ(static_cast<const int&>(counter), 3);

  StaticState::resetAll();
  EXPECT_EQ(name.get(), "launch");
  EXPECT_EQ(counter.get(), 0);
}

TEST_F(StaticStateTest, DestroyedResettableIsNoLongerReset) {
  { Resettable<int> gone(7); }
  StaticState::resetAll();  // would touch freed memory if the reset were still registered
  SUCCEED();
}

}  // namespace
}  // namespace sg
