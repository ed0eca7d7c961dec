#pragma once
// A soul's mood as its mouth shows it. The values index the painter's mouth pictures.
#include <cstdint>

enum class Mounth : std::int32_t { Smile = 0, Great = 1, Bad = 2 };
