/*
 * Keeps one popup up for as long as time is owed to it. View, callable without an instance, adds a
 * second to the shared delay and starts Viewer on the registered instance unless the flag says one
 * is running. Viewer pays the delay off in tenths of a second, then clears the flag.
 */
#include "Satan.h"

#include "platform/scene/Fields.h"

sg::Resettable<sg::Handle<Satan>> Satan::satan;

const sg::ComponentType& Satan::staticType() {
  static const auto type = sg::ComponentType::of<Satan>("Satan", [](sg::Fields<Satan>& f) {
    f.observe("delay", [](const Satan&) { return float(Satan::delay); });
    f.observe("anotherOneShowed", [](const Satan&) { return bool(Satan::anotherOneShowed); });
  });
  return type;
}

void Satan::onFirstRun() {
  animator_ = getComponent<sg::Animator>();
  satan = sg::Handle<Satan>(this);
}

void Satan::onDestroyed() {
  // The handle may already read empty while its target is on the way out.
  if (const Satan* current = satan.get().get(); current && current != this) return;
  satan = sg::Handle<Satan>();
  // Viewer may be cut off before its last lines, so the shared state is cleared here; a flag left
  // true would keep View from starting a new routine.
  delay = 0.0f;
  anotherOneShowed = false;
}

void Satan::View() {
  delay = delay + 1.0f;
  Satan* s = satan.get().get();
  if (!anotherOneShowed && s) s->startRoutine(s->Viewer());
}

sg::Routine Satan::Viewer() {
  anotherOneShowed = true;
  if (sg::Animator* a = animator_.get()) a->setBool("View", true);
  while (delay > 0.0f) {
    delay = delay - 0.1f;
    co_await sg::waitSeconds(0.1);
  }
  anotherOneShowed = false;
  if (sg::Animator* a = animator_.get()) a->setBool("View", false);
}
