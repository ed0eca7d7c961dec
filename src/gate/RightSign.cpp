/*
 * Shows its children for a short time after a right verdict. The time in shownAt_ doubles as the
 * state: negative means hidden, and onFrame then has nothing to do.
 */
#include "RightSign.h"

#include <algorithm>

#include "gate/CharacterTurn.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {
constexpr float kGrowSeconds = 0.1f;
}

const sg::ComponentType& RightSign::staticType() {
  static const auto type = sg::ComponentType::of<RightSign>("RightSign", [](sg::Fields<RightSign>& f) {
    f.field("seconds", &RightSign::seconds);
    f.observe("shown", [](const RightSign& s) { return s.Shown(); });
  });
  return type;
}

void RightSign::onCreated() {
  CharacterTurn::verdictGiven.add(this, &RightSign::Judged);
  CharacterTurn::pauseEnded.addCallback([this] { show(false); }, this);
  show(false);
}

bool RightSign::Shown() const { return shownAt_ >= 0.0f; }

// Another right verdict while the tick is up restarts both its growth and its time.
void RightSign::Judged(bool right) {
  if (!right) return;
  shownAt_ = sg::Time::time();
  show(true);
}

void RightSign::onFrame() {
  if (!Shown()) return;
  const float age = sg::Time::time() - shownAt_;
  if (age >= seconds) {
    show(false);
    return;
  }
  // Grows from 0.6 to full size: at 0.05 seconds the scale is 0.6 + 0.4 * 0.5 = 0.8, and from 0.1
  // on it stays at 1.
  gameObject().setLocalScale(glm::vec3(0.6f + 0.4f * std::min(1.0f, age / kGrowSeconds)));
}

void RightSign::show(bool visible) {
  if (!visible) shownAt_ = -1.0f;
  // The children are switched and not the object itself, which has to stay active for onFrame to
  // run.
  for (int i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(visible);
  gameObject().setLocalScale(glm::vec3(visible ? 0.6f : 1.0f));
}
