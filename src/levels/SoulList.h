#pragma once
// A queue of souls, head first, as the level content makes it and the queue controller keeps it. Souls
// are held by handle: one destroyed meanwhile reads as gone instead of dangling.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "rules/GameError.h"
#include "souls/CharacterProperties.h"

using SoulList = std::vector<sg::Handle<CharacterProperties>>;

// The soul at `position`; std::out_of_range past the end, GameError when that soul is gone.
inline CharacterProperties& soulAt(const SoulList& souls, size_t position) {
  if (CharacterProperties* soul = souls.at(position).get()) return *soul;
  throw GameError("the soul at queue position " + std::to_string(position) + " is gone");
}

// The soul on a new soul's root object.
inline sg::Handle<CharacterProperties> soulOf(const sg::GameObject* root) {
  CharacterProperties* soul = root ? root->getComponent<CharacterProperties>() : nullptr;
  if (!soul) throw GameError("a new soul has no CharacterProperties");
  return soul;
}
