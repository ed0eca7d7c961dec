#pragma once
// Keeps the running routines of the world and steps them once per frame (see Routine.h).
#include <memory>
#include <vector>

#include "platform/core/Id.h"
#include "platform/core/Routine.h"

namespace sg {

class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  // Runs the first step at once; returns 0 when the routine already finished.
  RoutineId start(Id owner, Routine routine);
  void stop(RoutineId id);
  void stopOwnedBy(Id owner);
  // Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
  void step();
  size_t running() const;
  void clear();

 private:
  struct Entry {
    RoutineId id = 0;
    Id owner;
    Routine::Handle handle;
    double resumeAt = 0.0;
    uint64_t resumeFrame = 0;
    bool stopped = false;
    bool running = false;
  };
  void resume(Entry& e);
  void finish(Entry& e);
  void sweep();

  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId lastId_ = 0;
  bool stepping_ = false;
};

}  // namespace sg
