// Events: order, removal of identical subscriptions, owners that go, and changes during a dispatch.
#include "platform/EngineFixture.h"

namespace sg::testing {
namespace {

using ::testing::ElementsAre;
using Events = EngineTest;

std::vector<int> heard;
void hear(int v) { heard.push_back(v); }
void hearTwice(int v) { heard.push_back(v * 2); }

class Listener : public Component {
 public:
  void onValue(int v) { heard.push_back(v + 100); }
};

TEST_F(Events, RunInSubscriptionOrderAndRemovingOneOfTwoIdenticalRemovesOne) {
  heard.clear();
  Event<int> e;
  e.add(&hear);
  e.add(&hearTwice);
  e.add(&hear);
  e.raise(1);
  EXPECT_THAT(heard, ElementsAre(1, 2, 1));
  heard.clear();
  e.remove(&hear);
  e.raise(1);
  EXPECT_THAT(heard, ElementsAre(1, 2));
}

TEST_F(Events, ASubscriptionOwnedByAComponentGoesWithIt) {
  heard.clear();
  static Event<int> e;  // static events outlive scenes, as the game's do
  GameObject* o = world->create("O");
  Listener* l = o->addComponent<Listener>();
  e.add(l, &Listener::onValue);
  e.addCallback([](int v) { heard.push_back(v + 200); }, l);
  e.raise(1);
  EXPECT_THAT(heard, ElementsAre(101, 201));
  world->destroy(o);
  e.raise(2);  // requested, not yet destroyed: still reached
  world->step();
  e.raise(3);
  EXPECT_THAT(heard, ElementsAre(101, 201, 102, 202));
  EXPECT_TRUE(e.empty());
}

TEST_F(Events, ChangesDuringADispatchApplyToTheNextOne) {
  heard.clear();
  Event<int> e;
  uint64_t second = 0;
  e.addCallback([&](int v) {
    heard.push_back(v);
    e.remove(second);                                       // removed before its turn: not called
    e.addCallback([](int v) { heard.push_back(v + 10); });  // added: waits for the next dispatch
  });
  second = e.addCallback([](int v) { heard.push_back(v + 1000); });
  e.raise(1);
  EXPECT_THAT(heard, ElementsAre(1));
  heard.clear();
  e.raise(2);
  EXPECT_THAT(heard, ElementsAre(2, 12));
}

TEST_F(Events, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  heard.clear();
  Event<int> e;
  e.addCallback([](int) { throw std::runtime_error("handler broke"); });
  e.add(&hear);
  e.raise(5);
  EXPECT_THAT(heard, ElementsAre(5));
  EXPECT_TRUE(logs.has(log::Level::Error, {"handler broke"}));
}

TEST_F(Events, ANewRunStartsWithNoSubscriptions) {
  static Event<int> e;
  e.add(&hear);
  newWorld();
  EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace sg::testing
