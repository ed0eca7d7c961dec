// The order of component callbacks, for scene loads, objects made at run time and activation changes.
#include "platform/EngineFixture.h"

namespace sg::testing {
namespace {

using ::testing::ElementsAre;
using Lifecycle = EngineTest;

// One label for each case: two components on one object, a child, a component on an inactive
// child, and a disabled component on an active object.
constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"component": "Recorder", "label": "a1"}, {"component": "Recorder", "label": "a2"}],
   "children": [{"name": "B", "components": [{"component": "Recorder", "label": "b"}]},
                {"name": "Off", "active": false, "components": [{"component": "Recorder", "label": "off"}]}]},
  {"name": "C", "components": [{"component": "Recorder", "label": "c", "enabled": false}]}
]})";

TEST_F(Lifecycle, LoadCallsCreatedAndEnabledPerComponentThenFirstRunsBeforeFrames) {
  auto scene = parse(kScene);
  world->instantiate(*scene);
  // Parent first, components in order, each created then enabled; a disabled one is only created; an
  // inactive object gets nothing yet.
  EXPECT_THAT(take(), ElementsAre("a1.created", "a1.enabled", "a2.created", "a2.enabled", "b.created",
                                  "b.enabled", "c.created"));
  // All first runs come before the first frame callback, so a component's frame can count on the
  // others having had theirs. The disabled and the inactive one get neither.
  world->step();
  EXPECT_THAT(take(),
              ElementsAre("a1.firstRun", "a2.firstRun", "b.firstRun", "a1.frame", "a2.frame", "b.frame"));
}

TEST_F(Lifecycle, ObjectMadeDuringAFrameIsCreatedAtOnceAndFirstRunsNextFrame) {
  GameObject* spawner = world->create("Spawner");
  Recorder* s = record(spawner, "s");
  bool spawned = false;
  s->whenFrame = [&](Recorder&) {
    // The callback runs in both steps; without this flag the second would spawn another child and
    // add its entries to the journal.
    if (spawned) return;
    spawned = true;
    record(world->create("Child"), "n");
    journal().push_back("after spawn");
  };
  take();
  world->step();
  // The child's entries stand before "after spawn", so created and enabled run inside the call
  // that adds the component. The child gets no frame in this step.
  EXPECT_THAT(take(), ElementsAre("s.firstRun", "s.frame", "n.created", "n.enabled", "after spawn"));
  world->step();
  // The child's first run comes before even the older spawner's frame, because first runs are done
  // ahead of all frames.
  EXPECT_THAT(take(), ElementsAre("n.firstRun", "s.frame", "n.frame"));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivationOnly) {
  GameObject* o = world->create("O");
  // The object is inactive before it gets its component, which holds back created as well as
  // enabled. Later activations only toggle enabled and disabled.
  o->setActive(false);
  record(o, "r");
  EXPECT_TRUE(take().empty());
  o->setActive(true);
  EXPECT_THAT(take(), ElementsAre("r.created", "r.enabled"));
  o->setActive(false);
  o->setActive(true);
  EXPECT_THAT(take(), ElementsAre("r.disabled", "r.enabled"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndFramesStop) {
  GameObject* parent = world->create("P");
  GameObject* child = world->create("C", parent);
  record(child, "c");
  world->step();
  take();
  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent; only the state combined with its ancestors
  // changes, so reactivating the parent can bring it back.
  EXPECT_TRUE(child->activeSelf());
  world->step();
  EXPECT_THAT(take(), ElementsAre("c.disabled"));
}

TEST_F(Lifecycle, FirstRunWaitsWhileTheComponentIsDisabled) {
  GameObject* o = world->create("O");
  Recorder* r = record(o, "r");
  // Disabled before any step, so the first run is still owed. It is made up for in the first step
  // after enabling, without a second created.
  r->setEnabled(false);
  world->step();
  EXPECT_THAT(take(), ElementsAre("r.created", "r.enabled", "r.disabled"));
  r->setEnabled(true);
  world->step();
  EXPECT_THAT(take(), ElementsAre("r.enabled", "r.firstRun", "r.frame"));
  // Switching off and on between two steps calls both callbacks at once, even though the state is
  // the same again by the next frame.
  r->setEnabled(false);
  r->setEnabled(true);
  world->step();
  EXPECT_THAT(take(), ElementsAre("r.disabled", "r.enabled", "r.frame"));  // first run happens once
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  GameObject* o = world->create("Thrower");
  Recorder* bad = record(o, "bad");
  bad->throwIn = "frame";
  record(world->create("Other"), "good");
  take();
  world->step();
  world->step();
  // The failing component is not switched off: it is called again in the second step, and the
  // component after it runs both times.
  EXPECT_THAT(take(), ElementsAre("bad.firstRun", "good.firstRun", "bad.frame", "good.frame", "bad.frame",
                                  "good.frame"));
  // The log entry names the callback, the object and the exception's own message.
  EXPECT_TRUE(logs.has(log::Level::Error, {"Recorder.onFrame", "Thrower", "bad failed in frame"}));
}

TEST_F(Lifecycle, WorkDoneBeforeAFailureStays) {
  GameObject* o = world->create("O");
  Recorder* r = record(o, "r");
  // The name is changed before the throw. Nothing is rolled back, so a callback that can fail has
  // to leave its object usable at each point where it may throw.
  r->whenFirstRun = [](Recorder& self) {
    self.gameObject().setName("Renamed");
    throw std::runtime_error("late failure");
  };
  world->step();
  EXPECT_EQ(o->name(), "Renamed");
  EXPECT_TRUE(logs.has(log::Level::Error, {"late failure"}));
}

}  // namespace
}  // namespace sg::testing
