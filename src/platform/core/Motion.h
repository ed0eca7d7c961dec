#pragma once
// The player's choice of reduced motion: nothing shakes or bobs, and what slides into view fades
// instead. The game sets it from its saved setting (or, when there is none, from the platform's own
// preference); the animations read it.
#include "StaticState.h"

namespace sg {

struct Motion {
  static inline Resettable<bool> reduced{false};
};

}  // namespace sg
