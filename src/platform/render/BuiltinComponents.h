#pragma once

namespace sg {

// Makes the engine's own component types loadable from scene data.
void registerBuiltinComponents();

}  // namespace sg
