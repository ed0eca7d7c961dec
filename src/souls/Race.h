#pragma once
// A soul's skin group. Its values index the painter's skin colours, so they are fixed.
#include <cstdint>

enum class Race : std::int32_t { Euro = 0, Asian = 1, Afro = 2 };
