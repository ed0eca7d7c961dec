#pragma once
// The garment slots of a soul. Their values index a preset's candidate lists and the entries of the
// garment-index and colour arrays callers pass (hair, shirt, trousers, boots, jacket), so they are fixed.
#include <cstdint>

enum class Properties : std::int32_t { hair = 0, shirt = 1, pants = 2, boots = 3, jackets = 4 };
