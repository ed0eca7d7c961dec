/*
 * Runs coroutines on behalf of components, resuming each once its frame and time have come and its
 * owner is active. Stopping is split in two: an entry is marked first, and its frame is destroyed
 * and its slot erased when neither is in use.
 */
#include "RoutineScheduler.h"

#include <algorithm>

#include "Time.h"
#include "World.h"

namespace sg {

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineId RoutineScheduler::start(Id owner, Routine routine) {
  auto entry = std::make_unique<Entry>();
  entry->id = ++lastId_;
  entry->owner = owner;
  entry->handle = routine.release();
  if (!entry->handle) return 0;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // Entries are held by pointer, so this reference survives the list growing when the routine
  // starts others.
  resume(e);
  const RoutineId id = e.id;
  if (!e.stopped) return id;
  finish(e);
  if (!stepping_) sweep();
  return 0;
}

void RoutineScheduler::resume(Entry& e) {
  e.running = true;
  // Clears the previous wait, so a suspension that sets none does not repeat it.
  e.handle.promise().wait = {};
  e.handle.resume();
  e.running = false;
  auto& promise = e.handle.promise();
  if (promise.failure) {
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& ex) {
      World::reportFailure(world_.component(e.owner), "routine", ex.what());
    } catch (...) {
      World::reportFailure(world_.component(e.owner), "routine", "unknown exception");
    }
    e.stopped = true;
  }
  if (e.handle.done()) e.stopped = true;
  if (e.stopped) return;
  const auto& wait = promise.wait;
  // Awaiting anything else than our own waits would leave the routine suspended forever; treat a bare
  // suspension as "next frame".
  e.resumeFrame = world_.frameCount() + 1;
  // At time 2.0 a wait of 0.5 seconds gives 2.5; other waits depend on the frame number alone.
  e.resumeAt = wait.kind == Routine::Wait::Kind::Seconds ? world_.time() + wait.seconds : 0.0;
}

void RoutineScheduler::finish(Entry& e) {
  e.stopped = true;
  // A routine may stop itself, and a running coroutine must not be destroyed. It is just marked
  // then, and its frame goes after resume() returns.
  if (e.handle && !e.running) {
    e.handle.destroy();
    e.handle = {};
  }
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) finish(*e);
  if (!stepping_) sweep();
}

void RoutineScheduler::stopOwnedBy(Id owner) {
  for (auto& e : entries_)
    if (e->owner == owner) finish(*e);
  if (!stepping_) sweep();
}

void RoutineScheduler::step() {
  stepping_ = true;
  // Fixed beforehand, so routines started during the step are left for the next frame. Nothing is
  // erased while stepping_ is set, which keeps the indices valid.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    // The clock adds up frame durations; a wait that ends exactly on a frame must not slip to the next
    // one because of rounding.
    if (world_.frameCount() < e.resumeFrame || world_.time() + Time::kSlack < e.resumeAt) continue;
    Component* owner = world_.component(e.owner);
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      finish(e);
      continue;
    }
    resume(e);
    if (e.stopped) finish(e);
  }
  stepping_ = false;
  sweep();
}

void RoutineScheduler::sweep() {
  for (auto& e : entries_)
    if (e->stopped) finish(*e);
  std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->handle; });
}

size_t RoutineScheduler::running() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::clear() {
  for (auto& e : entries_) finish(*e);
  entries_.clear();
}

}  // namespace sg
