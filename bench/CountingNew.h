#pragma once
// Every call of the global operator new in the benchmark program is counted (CountingNew.cpp replaces
// it), so a benchmark can tell how often the code it times allocates. C libraries (SDL, the GL driver)
// allocate with malloc and are not counted.
#include <cstdint>

namespace bench {

std::uint64_t newCalls();

}  // namespace bench
