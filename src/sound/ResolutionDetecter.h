#pragma once
// Reads the screen size of the running world, longer side first, so portrait and landscape agree.
#include "sound/Resolution.h"

class ResolutionDetecter {
 public:
  ResolutionDetecter() = delete;

  static Resolution GetResolution();
};
