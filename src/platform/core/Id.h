#pragma once
// platform/core owns ids, slot tables, static state, the log, random numbers, routines, the frame's input,
// main-thread tasks and the platform interface (Backend, AudioOut).
//
// Identity of a scene object or component inside the world's slot tables: a slot index plus the
// generation of the slot. Destroying a target bumps its slot's generation, so an old id never resolves
// again, even after the slot is reused. Generation 0 is the null id.
#include <cstdint>
#include <functional>

namespace sg {

struct Id {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool null() const { return generation == 0; }
  constexpr bool operator==(const Id&) const = default;
  constexpr uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
};

// Ids given to the objects of a loaded template before it is instantiated. They never resolve; an
// instantiation maps them to the ids of the new objects.
inline constexpr uint32_t kTemplateGeneration = 0xFFFFFFFFu;

}  // namespace sg

template <>
struct std::hash<sg::Id> {
  size_t operator()(const sg::Id& id) const noexcept { return std::hash<uint64_t>{}(id.packed()); }
};
