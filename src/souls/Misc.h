#pragma once
// The marks a soul's body can show or hide. Their values index the soul's `misc` objects.
#include <cstdint>

enum class Misc : std::int32_t { Halo = 0, Horns = 1, Tails = 2 };
