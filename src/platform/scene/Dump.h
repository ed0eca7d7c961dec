#pragma once
// The state dump: scene index, time, frame, and every live object by path with its active flags, tag,
// world transform and each component's declared fields and observable state.
#include <string>

namespace sg {

class World;

std::string dumpWorld(const World& world);

}  // namespace sg
