/*
 * Looks up renderers on the object itself, not its children; a missing one throws in mainRenderer
 * and gives nullptr in the other two.
 */
#include "souls/SoulParts.h"

namespace soul_parts {

sg::MeshRenderer& mainRenderer(const sg::GameObject& object) {
  if (sg::MeshRenderer* renderer = object.getComponent<sg::MeshRenderer>()) return *renderer;
  throw GameError("'" + object.path() + "' has no mesh renderer to colour");
}

sg::MeshRenderer* plainRenderer(const sg::GameObject& object) {
  // Skinned renderers are mesh renderers as well, so the cast sorts them out.
  for (sg::MeshRenderer* renderer : object.getComponents<sg::MeshRenderer>())
    if (!renderer->as<sg::SkinnedMeshRenderer>()) return renderer;
  return nullptr;
}

sg::SkinnedMeshRenderer* skinnedRenderer(const sg::GameObject& object) {
  return object.getComponent<sg::SkinnedMeshRenderer>();
}

}  // namespace soul_parts
