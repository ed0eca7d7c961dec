#pragma once
// Turns a primitive shape into plain triangles for the renderer. No GL here, so it is tested alone.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/DrawList.h"

namespace sg {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

class MeshBuilder {
 public:
  // Three vertices per triangle, counter-clockwise seen from outside, normals of unit length pointing
  // outward. Positions include the shape's offset. Round shapes use at least 3 segments.
  static std::vector<MeshVertex> build(const MeshShape& shape);
};

}  // namespace sg
