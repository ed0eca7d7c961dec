/*
 * Reads the current world's clock, narrowing its seconds to float, and gives zero while no world
 * exists.
 */
#include "Time.h"

#include "World.h"

namespace sg {

float Time::deltaTime() { return World::exists() ? float(World::current().deltaTime()) : 0.0f; }
float Time::time() { return World::exists() ? float(World::current().time()) : 0.0f; }
uint64_t Time::frameCount() { return World::exists() ? World::current().frameCount() : 0; }

}  // namespace sg
