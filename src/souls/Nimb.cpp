/*
 * Measures an offset between two world positions once, then rewrites the halo's position from it
 * on each frame.
 */
#include "souls/Nimb.h"

#include "platform/core/Random.h"
#include "platform/render/Animator.h"
#include "platform/scene/Fields.h"
#include "rules/GameError.h"
#include "souls/SoulParts.h"

const sg::ComponentType& Nimb::staticType() {
  static const auto type = sg::ComponentType::of<Nimb>("Nimb", [](sg::Fields<Nimb>& f) {
    f.field("binded", &Nimb::binded);
    f.field("nimbMesh", &Nimb::nimbMesh);
    f.observe("position", [](const Nimb& n) { return n.position; });
  });
  return type;
}

void Nimb::onFirstRun() {
  // A halo at height 2.0 over a head at 1.7 keeps 0.3, so a head moved to 1.9 puts it at 2.2.
  position = gameObject().position() - soul_parts::required(binded, "Nimb.binded").position();
  sg::Animator* spin = soul_parts::required(nimbMesh, "Nimb.nimbMesh").getComponent<sg::Animator>();
  if (!spin) throw GameError("Nimb.nimbMesh on '" + gameObject().path() + "' has no animation controller");
  spin->speed = sg::Random::range(0.7f, 1.1f);
}

void Nimb::onFrame() {
  // Once the head is destroyed the halo stays where it was.
  if (sg::GameObject* head = binded.get()) gameObject().setPosition(head->position() + position);
}
