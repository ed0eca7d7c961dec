/*
 * Maps the configured pose to an animator parameter name and switches that boolean on once, at
 * first run.
 */
#include "economy/GodSetAnimation.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& GodSetAnimation::staticType() {
  static const auto type =
      sg::ComponentType::of<GodSetAnimation>("GodSetAnimation", [](sg::Fields<GodSetAnimation>& f) {
        // The upper bound is Dance, so a pose added after it needs this range and ParameterOf
        // extended.
        f.field("list", &GodSetAnimation::list, sg::IntRange{0, int(AnimList::Dance)});
      });
  return type;
}

const char* GodSetAnimation::ParameterOf(AnimList value) {
  switch (value) {
    case AnimList::Sit:
      return "Sit";
    case AnimList::Dance:
      return "Dance";
    default:
      return nullptr;
  }
}

void GodSetAnimation::onFirstRun() {
  const char* parameter = ParameterOf(list);
  // Default leaves the animator untouched, so an object without one gets no warning.
  if (!parameter) return;
  sg::Animator* animator = getComponent<sg::Animator>();
  if (!animator) {
    sg::log::warning(std::string("GodSetAnimation: no Animator on \"") + gameObject().name() + "\" to set " +
                     parameter);
    return;
  }
  animator->setBool(parameter, true);
}
