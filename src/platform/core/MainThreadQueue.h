#pragma once
// Work handed to the main thread from anywhere (the advertising layer, a provider's own threads). The
// world runs every task that is due at the start of its next frame, before any first-run or frame
// callback, so a task never lands in the middle of another component's update.
//
//   sg::MainThreadQueue::post([] { ... });             // next frame boundary
//   sg::MainThreadQueue::postAt(world().time() + 2.0, fn);  // first frame boundary at or after that time
//
// Tasks run in the order they are due, and tasks due together in the order they were posted. A task
// posted while the queue runs waits for the next frame. Resetting static state drops every task.
#include <functional>

namespace sg {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  static void post(Task task);
  // `gameTime` is on the world's clock (World::time()).
  static void postAt(double gameTime, Task task);
  // Runs the tasks due at `now`; an exception from one is logged and the others still run.
  static void runDue(double now);
  static size_t pending();
};

}  // namespace sg
