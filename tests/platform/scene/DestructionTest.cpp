// Deferred destruction and handles that read as empty once their target is gone.
#include "platform/EngineFixture.h"

namespace sg::testing {
namespace {

using ::testing::ElementsAre;
using Destruction = EngineTest;

TEST_F(Destruction, DestroyIsARequestFlushedAtTheEndOfTheFrameWithTheSubtree) {
  GameObject* parent = world->create("P");
  GameObject* child = world->create("C", parent);
  record(parent, "p");
  record(child, "c");
  Handle<GameObject> hp(parent), hc(child);
  // This step gets the first runs over with, and take() empties the journal, so only the
  // destruction is seen below.
  world->step();
  take();

  world->destroy(parent);
  EXPECT_EQ(hp.get(), parent) << "still there until the flush";
  EXPECT_EQ(hp.live(), nullptr) << "but already requested";
  EXPECT_EQ(hc.live(), child) << "only the object itself reads as requested";
  // Both components still get their frame, since the flush comes after it. Then the parent is
  // disabled and destroyed before its child.
  world->step();
  EXPECT_THAT(take(),
              ElementsAre("p.frame", "c.frame", "p.disabled", "p.destroyed", "c.disabled", "c.destroyed"));
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_TRUE(world->roots().empty());
}

TEST_F(Destruction, AReusedSlotNeverRevivesAnOldHandle) {
  GameObject* first = world->create("First");
  Recorder* r = record(first, "r");
  Handle<GameObject> oldObject(first);
  Handle<Recorder> oldComponent(r);
  const Id oldId = first->id();
  world->destroy(first);
  // The slot is freed only by this flush; without it the second object could not reuse it.
  world->step();
  GameObject* second = world->create("Second");
  Recorder* r2 = record(second, "r2");
  EXPECT_EQ(second->id().index, oldId.index) << "the slot is reused";
  // The index is the same again, so a handle has to compare more than the index to know that its
  // object is gone.
  EXPECT_EQ(oldObject.get(), nullptr);
  EXPECT_EQ(oldComponent.get(), nullptr);
  EXPECT_EQ(Handle<Recorder>(r2).get(), r2);
  EXPECT_NE(second->instanceId(), oldId.index);
}

TEST_F(Destruction, ObjectNeverActivatedGetsNoDestroyedCallback) {
  GameObject* o = world->create("O");
  // Deactivated before the component is added, so its created callback never runs and there is
  // nothing for a destroyed callback to answer.
  o->setActive(false);
  record(o, "never");
  world->destroy(o);
  world->step();
  EXPECT_TRUE(take().empty());
}

TEST_F(Destruction, DestroyingOneComponentLeavesTheObject) {
  GameObject* o = world->create("O");
  Recorder* a = record(o, "a");
  record(o, "b");
  world->step();
  take();
  world->destroy(a);
  world->step();
  EXPECT_THAT(take(), ElementsAre("a.frame", "b.frame", "a.disabled", "a.destroyed"));
  EXPECT_EQ(o->components().size(), 1u);
  world->step();
  EXPECT_THAT(take(), ElementsAre("b.frame"));
}

TEST_F(Destruction, DestroyRequestedFromADestroyedCallbackGoesInTheSameFlush) {
  GameObject* a = world->create("A");
  GameObject* b = world->create("B");
  Recorder* ra = record(a, "a");
  record(b, "b");
  Handle<GameObject> hb(b);
  // The request arrives while the flush is already running. The single step below has to remove
  // both objects, so the flush also takes requests made during it.
  ra->whenDestroyed = [&](Recorder&) { world->destroy(hb.get()); };
  world->destroy(a);
  world->step();
  EXPECT_FALSE(hb);
  EXPECT_TRUE(world->roots().empty());
}

TEST_F(Destruction, AComponentOnItsWayOutNeverFirstRuns) {
  GameObject* parent = world->create("P");
  record(world->create("C", parent), "child");
  record(world->create("Kept"), "kept");
  // Requested before the first step, so the child gets neither first run nor frame. It was already
  // created and enabled when added, and therefore still gets disabled and destroyed.
  world->destroy(parent);
  take();
  world->step();
  EXPECT_THAT(take(), ElementsAre("kept.firstRun", "kept.frame", "child.disabled", "child.destroyed"));
}

TEST_F(Destruction, TemplateIdsNeverResolveInTheWorld) {
  auto t = parse(R"({"objects": [{"name": "T", "components": [{"component": "Recorder"}]}]})");
  const GameObject& proto = *t->objects().front();
  // An object of a template has an id too, but a handle made from it finds nothing, and parsing
  // alone puts no object in the world.
  EXPECT_EQ(Handle<GameObject>::fromId(proto.id()).get(), nullptr);
  EXPECT_EQ(world->liveObjectCount(), 0u);
}

}  // namespace
}  // namespace sg::testing
