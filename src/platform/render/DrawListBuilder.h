#pragma once
#include "DrawList.h"

namespace sg {

class World;

// Collects what the scene shows this frame, for a window of the world's screen size.
DrawList buildDrawList(const World& world);

}  // namespace sg
