/*
 * Collects tasks under a mutex, so other threads can post them, until runDue takes out those whose
 * time has come and runs them on its caller's thread.
 */
#include "MainThreadQueue.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "Log.h"
#include "StaticState.h"

namespace sg {

namespace {
struct Entry {
  double due;
  uint64_t order;
  MainThreadQueue::Task task;
};

struct Queue {
  std::mutex mutex;
  std::vector<Entry> entries;
  uint64_t nextOrder = 0;
  Queue() {
    StaticState::add([this] {
      std::lock_guard lock(mutex);
      entries.clear();
    });
  }
};

// Never destroyed: tasks may hold objects whose destructors need other static state at program exit.
Queue& queue() {
  static auto* q = new Queue;
  return *q;
}
}  // namespace

// With game times from 0 up, -1.0 is already due at the next runDue and sorts ahead of timed
// tasks.
void MainThreadQueue::post(Task task) { postAt(-1.0, std::move(task)); }

void MainThreadQueue::postAt(double gameTime, Task task) {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  q.entries.push_back({gameTime, q.nextOrder++, std::move(task)});
}

void MainThreadQueue::runDue(double now) {
  Queue& q = queue();
  std::vector<Entry> due;
  {
    std::lock_guard lock(q.mutex);
    // Waiting entries go to the front and due ones to the back: with now = 5, dues 3, 9, 5 leave 9
    // queued and take 3 and 5.
    auto split = std::stable_partition(q.entries.begin(), q.entries.end(),
                                       [now](const Entry& e) { return e.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(q.entries.end()));
    q.entries.erase(split, q.entries.end());
  }
  // std::sort is not stable, so the posting number decides between equal times.
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Run outside the lock: a task may post more work (it runs next frame).
  for (Entry& e : due) {
    // Caught per task, because the rest of the batch has already left the queue and would be lost.
    try {
      e.task();
    } catch (const std::exception& ex) {
      log::error(std::string("main-thread task failed: ") + ex.what());
    } catch (...) {
      log::error("main-thread task failed: unknown exception");
    }
  }
}

size_t MainThreadQueue::pending() {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  return q.entries.size();
}

}  // namespace sg
