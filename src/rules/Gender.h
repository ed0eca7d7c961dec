#pragma once
// A soul's gender. Its values index per-gender arrays, so they are fixed.
#include <cstdint>

enum class Gender : std::int32_t { Male = 0, Female = 1 };
