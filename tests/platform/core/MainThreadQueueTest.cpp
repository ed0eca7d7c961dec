// Work posted to the main thread runs at the start of a frame, before any component callback of it.
#include <thread>

#include "platform/EngineFixture.h"
#include "platform/core/MainThreadQueue.h"

namespace sg::testing {
namespace {

using MainThreadQueueTest = EngineTest;

TEST_F(MainThreadQueueTest, TasksRunAtTheNextFrameBoundaryBeforeComponentCallbacks) {
  // Creation journals "created" and "enabled" at once, while "firstRun" and "frame" wait for a
  // step. That gives the task something to be ordered against.
  record(world->create("A"), "a");
  MainThreadQueue::post([] { journal().push_back("task"); });
  EXPECT_THAT(take(), ::testing::ElementsAre("a.created", "a.enabled"));  // not run by posting
  world->step();
  EXPECT_THAT(take(), ::testing::ElementsAre("task", "a.firstRun", "a.frame"));
  world->step();
  EXPECT_THAT(take(), ::testing::ElementsAre("a.frame"));
}

TEST_F(MainThreadQueueTest, TimedTasksWaitForTheGameClockAndKeepTheirOrder) {
  // Quarter seconds are exact in binary, so the clock lands precisely on 0.25 and 0.5. A task is
  // due when the clock equals its time: "early" runs in the first step although posted last, and
  // the two at 0.5 run in the second, in posting order.
  world->setFrameSeconds(0.25);
  MainThreadQueue::postAt(0.5, [] { journal().push_back("late"); });
  MainThreadQueue::postAt(0.5, [] { journal().push_back("late2"); });
  MainThreadQueue::postAt(0.25, [] { journal().push_back("early"); });
  world->step();  // t = 0.25
  EXPECT_THAT(take(), ::testing::ElementsAre("early"));
  world->step();  // t = 0.5
  EXPECT_THAT(take(), ::testing::ElementsAre("late", "late2"));
  EXPECT_EQ(MainThreadQueue::pending(), 0u);
}

TEST_F(MainThreadQueueTest, ATaskPostedByATaskWaitsAFrameAndAFailureSpoilsNoOtherTask) {
  MainThreadQueue::post([] {
    journal().push_back("first");
    // Posting from a running task must work, but the new task belongs to the next frame; otherwise
    // one that keeps reposting itself would never let the frame go on.
    MainThreadQueue::post([] { journal().push_back("posted inside"); });
  });
  // The exception is caught around this one task and logged, so the task behind it still runs in
  // the same step.
  MainThreadQueue::post([] { throw std::runtime_error("boom"); });
  MainThreadQueue::post([] { journal().push_back("after failure"); });
  world->step();
  EXPECT_THAT(take(), ::testing::ElementsAre("first", "after failure"));
  EXPECT_TRUE(logs.has(log::Level::Error, {"boom"}));
  world->step();
  EXPECT_THAT(take(), ::testing::ElementsAre("posted inside"));
}

TEST_F(MainThreadQueueTest, PostsFromOtherThreadsAllArriveOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  // Plain variables are enough here, since the tasks that touch them run inside step() on one
  // thread. Only post() is called concurrently.
  int ran = 0;
  bool allOnMain = true;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i)
        MainThreadQueue::post([&] {
          ++ran;
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        });
    });
  // Joining first guarantees that all 4 * 50 = 200 tasks are queued before the single step that
  // must run them.
  for (auto& t : threads) t.join();
  world->step();
  EXPECT_EQ(ran, 200);
  EXPECT_TRUE(allOnMain);
}

TEST_F(MainThreadQueueTest, ANewWorldDropsTasksOfTheOldOne) {
  MainThreadQueue::post([] { journal().push_back("stale"); });
  // Replacing the world empties the queue, so a task cannot run against objects of a world that is
  // gone.
  newWorld();
  world->step();
  EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace sg::testing
