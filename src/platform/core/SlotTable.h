#pragma once
// Table of objects addressed by generation-checked ids (see Id.h). It does not own them: the world
// keeps objects in its store and objects keep their components.
#include <cassert>
#include <memory>
#include <vector>

#include "Id.h"

namespace sg {

template <class T>
class SlotTable {
 public:
  // Records where `item` lives and gives it a fresh id.
  Id add(T* item) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = uint32_t(slots_.size());
      slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.item = item;
    ++live_;
    return Id{index, slot.generation};
  }

  T* get(Id id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.item : nullptr;
  }

  // Forgets the item; its id (and every copy of it) stops resolving.
  void remove(Id id) {
    assert(get(id) != nullptr);
    Slot& slot = slots_[id.index];
    slot.item = nullptr;
    // Skip 0 (null) and the template generation when the counter wraps.
    do {
      ++slot.generation;
    } while (slot.generation == 0 || slot.generation == kTemplateGeneration);
    free_.push_back(id.index);
    --live_;
  }

  size_t live() const { return live_; }

 private:
  struct Slot {
    T* item = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace sg
