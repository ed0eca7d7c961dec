#pragma once
// Small lookups the soul parts share: the renderer that carries an object's main colour, and a checked
// read of a reference the soul template must provide. A template fault fails with a message that names
// the missing piece instead of crashing.
#include <string>
#include <string_view>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "rules/GameError.h"

namespace soul_parts {

// The object's mesh renderer, skinned or plain (the first one on the object).
sg::MeshRenderer& mainRenderer(const sg::GameObject& object);
// A mesh renderer of the object that is not a skinned one, or nullptr.
sg::MeshRenderer* plainRenderer(const sg::GameObject& object);
// A skinned mesh renderer of the object, or nullptr.
sg::SkinnedMeshRenderer* skinnedRenderer(const sg::GameObject& object);

// The target of `handle`; throws GameError("<what> is missing") when it is empty or gone.
template <class T>
T& required(const sg::Handle<T>& handle, std::string_view what) {
  if (T* target = handle.get()) return *target;
  throw GameError(std::string(what) + " is missing");
}

}  // namespace soul_parts
