#pragma once
// Draws a mesh made of primitive parts (see MeshShape) in its object's place, in its material's colour.
#include <vector>

#include "DrawList.h"
#include "Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/FoundObject.h"

namespace sg {

class MeshRenderer : public Component {
 public:
  static const ComponentType& staticType();

  std::vector<MeshShape> mesh;
  Material material;
  // Part of the still backdrop behind what the cameras show: a renderer may draw it once into a picture
  // of the backdrop and show that each frame. A solid one still hides what passes behind it; a
  // see-through one (and a PictureRenderer so marked) shows beneath everything that is not backdrop.
  bool backdrop = false;

  // The bone that piece `index` follows, or nullptr when the path names nothing. Found once and kept,
  // since drawing asks every frame.
  const GameObject* boneOf(size_t index) const;

 private:
  mutable std::vector<FoundObject> bones_;  // by piece
};

// A mesh renderer whose pose an animation drives; a body whose mesh can be swapped as a whole.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  static const ComponentType& staticType();
};

}  // namespace sg
