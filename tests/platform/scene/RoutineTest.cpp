// Timed routines: first step inside the start call, waits, and the end of a routine with its owner.
#include "platform/EngineFixture.h"
#include "platform/scene/RoutineScheduler.h"

namespace sg::testing {
namespace {

using ::testing::ElementsAre;
using Routines = EngineTest;

// Counts how many routine frames are still alive: a local's destructor runs when a frame is destroyed.
struct Alive {
  int& count;
  explicit Alive(int& c) : count(c) { ++count; }
  ~Alive() { --count; }
};

// `out` and `alive` are references, so the caller's variables must outlive the routine. `guard`
// sits in the coroutine's frame, which holds the count at 1 through both waits until that frame is
// destroyed.
Routine steps(std::vector<std::string>& out, int& alive, double seconds) {
  Alive guard(alive);
  out.push_back("start");
  co_await waitSeconds(seconds);
  out.push_back("after wait");
  co_await nextFrame();
  out.push_back("after frame");
}

TEST_F(Routines, FirstStepRunsInsideStartThenWaitsResumeOnTime) {
  GameObject* o = world->create("O");
  Recorder* r = record(o, "r");
  std::vector<std::string> out;
  int alive = 0;
  r->startRoutine(steps(out, alive, 0.05));  // three frames of 1/60 s
  EXPECT_THAT(out, ElementsAre("start"));
  world->step();
  world->step();
  EXPECT_THAT(out, ElementsAre("start"));
  // Three steps of 1/60 s make up the 0.05 s. The frame wait that begins in this step does not end
  // within it, so "after frame" takes a fourth step.
  world->step();
  EXPECT_THAT(out, ElementsAre("start", "after wait"));
  world->step();
  EXPECT_THAT(out, ElementsAre("start", "after wait", "after frame"));
  EXPECT_EQ(alive, 0) << "a finished routine's frame is freed";
}

// Scene data gives its delays as floats: 0.2f is 0.20000000298 s, which must not cost a frame either.
TEST_F(Routines, AWaitEndingExactlyOnAFrameIsNotDelayedByRounding) {
  struct Case {
    double wait;
    // 26 s divided by the wait: 26 / 0.1 = 260. A wait of 0.1f is a hair over two frames; rounded
    // up to three, 520 frames would give only 173 resumes.
    int resumes;  // in 26 seconds of frames of 0.05 s
  };
  for (const Case& c :
       {Case{0.1, 260}, Case{double(0.1f), 260}, Case{double(0.2f), 130}, Case{double(1.3f), 20}}) {
    const double wait = c.wait;
    SCOPED_TRACE(wait);
    newWorld();
    world->setFrameSeconds(0.05);
    GameObject* o = world->create("O");
    Recorder* r = record(o, "r");
    int resumed = 0;
    // Values go in as parameters, which a coroutine copies into its frame. Captures would stay in
    // the temporary lambda, which is gone after this statement, before the first wait ends.
    r->startRoutine([](int& resumed, double wait) -> Routine {
      for (;;) {
        co_await waitSeconds(wait);
        ++resumed;
      }
    }(resumed, wait));
    const int frames = 520;  // 26 seconds
    for (int i = 0; i < frames; ++i) world->step();
    EXPECT_EQ(resumed, c.resumes);
  }
}

TEST_F(Routines, RoutinesAreSteppedAfterEveryFrameCallback) {
  GameObject* o = world->create("O");
  Recorder* r = record(o, "r");
  world->step();
  take();
  r->startRoutine([]() -> Routine {
    co_await nextFrame();
    journal().push_back("routine");
  }());
  record(world->create("Later"), "later");
  world->step();  // later first runs here
  // The routine was started before "later" existed, yet it resumed after later's frame callback.
  // By this step it has ended and adds nothing.
  world->step();
  EXPECT_THAT(take(), ElementsAre("later.created", "later.enabled", "later.firstRun", "r.frame",
                                  "later.frame", "routine", "r.frame", "later.frame"));
}

TEST_F(Routines, EndWhenTheOwnerIsDestroyedOrDeactivatedButNotWhenDisabled) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject&, Recorder&)> act;
    bool keepsRunning;
    int ticks;  // steps taken over the start and three frames
  };
  const std::vector<Case> cases = {
      // Destruction waits for the end of the frame, so the routine still steps in that frame.
      {"destroyed", [](World& w, GameObject& o, Recorder&) { w.destroy(&o); }, false, 3},
      {"deactivated", [](World&, GameObject& o, Recorder&) { o.setActive(false); }, false, 2},
      {"parent deactivated", [](World&, GameObject& o, Recorder&) { o.parent()->setActive(false); }, false,
       2},
      {"stopped", [](World&, GameObject&, Recorder& r) { r.stopAllRoutines(); }, false, 2},
      {"component disabled", [](World&, GameObject&, Recorder& r) { r.setEnabled(false); }, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = world->create("Parent");
    GameObject* o = world->create("O", parent);
    Recorder* r = record(o, "r");
    int alive = 0, ticks = 0;
    r->startRoutine([](int& alive, int& ticks) -> Routine {
      Alive guard(alive);
      for (;;) {
        ++ticks;
        co_await nextFrame();
      }
    }(alive, ticks));
    world->step();
    // `ticks` is 2 by now: one from the start call, one from the first step. A routine ended at
    // once stays at 2, a destroyed owner's gets one more, and a disabled component's gets both
    // remaining steps, making 4.
    c.act(*world, *o, *r);
    world->step();
    world->step();
    EXPECT_EQ(alive, c.keepsRunning ? 1 : 0);
    EXPECT_EQ(ticks, c.ticks);
    // The disabled component's routine is still running and refers to locals of this pass, so it
    // must end before they go.
    world->destroy(parent);
    world->step();
    EXPECT_EQ(alive, 0);
  }
}

TEST_F(Routines, ARoutineMayStopItselfAndAFailureIsLogged) {
  GameObject* o = world->create("O");
  Recorder* r = record(o, "r");
  int alive = 0;
  // The stop comes from inside the running body, so the frame has to last until the next co_await;
  // then it is freed without being resumed.
  r->startRoutine([](Recorder& self, int& alive) -> Routine {
    Alive guard(alive);
    co_await nextFrame();
    self.stopAllRoutines();
    co_await nextFrame();
    ADD_FAILURE() << "resumed after stopping itself";
  }(*r, alive));
  record(world->create("Other"), "other")->startRoutine([]() -> Routine {
    co_await nextFrame();
    throw std::runtime_error("routine broke");
  }());
  // The first step brings both routines to their stop or throw; the second would resume one that
  // was wrongly kept.
  world->step();
  world->step();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(world->routines().running(), 0u);
  EXPECT_TRUE(logs.has(log::Level::Error, {"routine broke"}));
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
  GameObject* o = world->create("O");
  Recorder* r = record(o, "r");
  o->setActive(false);
  bool ran = false;
  // An id of 0 means that nothing was started. The body must not run even as far as its first
  // statement.
  EXPECT_EQ(r->startRoutine([](bool& ran) -> Routine {
    ran = true;
    co_return;
  }(ran)),
            0u);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(logs.has(log::Level::Warning, {"inactive"}));
}

}  // namespace
}  // namespace sg::testing
