/*
 * Registers the two mesh renderer types with their scene-data fields and finds the object each
 * mesh piece follows, which the draw list builder asks for by piece index.
 */
#include "MeshRenderer.h"

#include "RenderCodecs.h"
#include "platform/scene/Fields.h"

namespace sg {

const ComponentType& MeshRenderer::staticType() {
  static const auto type = ComponentType::of<MeshRenderer>("MeshRenderer", [](Fields<MeshRenderer>& f) {
    f.field("mesh", &MeshRenderer::mesh);
    f.field("material", &MeshRenderer::material);
    f.field("backdrop", &MeshRenderer::backdrop);
  });
  return type;
}

const GameObject* MeshRenderer::boneOf(size_t index) const {
  // Kept parallel to `mesh`, so a changed piece count resizes it before indexing; `index` must be
  // below mesh.size(), as neither access checks it.
  if (bones_.size() != mesh.size()) bones_.resize(mesh.size());
  return bones_[index].resolve(gameObject(), mesh[index].bone);
}

const ComponentType& SkinnedMeshRenderer::staticType() {
  static const auto type = ComponentType::of<SkinnedMeshRenderer>(
      "SkinnedMeshRenderer", [](Fields<SkinnedMeshRenderer>& f) { f.inherit<MeshRenderer>(); });
  return type;
}

}  // namespace sg
