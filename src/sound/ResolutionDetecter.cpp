/*
 * Orders the world's screen sides so that 1080 by 1920 and 1920 by 1080 give equal results.
 */
#include "sound/ResolutionDetecter.h"

#include "platform/scene/World.h"

Resolution ResolutionDetecter::GetResolution() {
  const int height = sg::world().screenHeight();
  const int width = sg::world().screenWidth();
  return height > width ? Resolution(height, width) : Resolution(width, height);
}
