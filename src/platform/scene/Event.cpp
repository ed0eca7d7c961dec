/*
 * Keeps a list of all live events, so that subscriptions can be dropped across them by owner or
 * all at once. Events join on construction and leave on destruction.
 */
#include "Event.h"

#include <algorithm>
#include <vector>

#include "World.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace sg {

namespace {
std::vector<EventBase*>& allEvents() {
  // Built inside the first event's constructor, so it outlives events of static lifetime.
  static std::vector<EventBase*> events;
  return events;
}
// Registered once: a fresh run starts with no subscriptions anywhere.
const int clearOnReset = StaticState::add([] { EventBase::clearAll(); });
}  // namespace

EventBase::EventBase() { allEvents().push_back(this); }
EventBase::~EventBase() { std::erase(allEvents(), this); }

void EventBase::dropOwnerEverywhere(Id owner) {
  for (EventBase* e : allEvents()) e->dropOwner(owner);
}

void EventBase::noteOwner(const Component* owner) {
  if (owner) const_cast<Component*>(owner)->subscribes_ = true;
}

void EventBase::clearAll() {
  for (EventBase* e : allEvents()) e->clear();
}

bool EventBase::ownerGone(Id owner) {
  // A null id means no owner, which can never be gone; without a world, every other owner is.
  if (owner.null()) return false;
  return !World::exists() || World::current().component(owner) == nullptr;
}

void EventBase::reportFailure(const char* what) {
  log::error(std::string("exception in event handler: ") + what);
}

}  // namespace sg
