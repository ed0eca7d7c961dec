#pragma once
// Turns a primitive shape into plain triangles for the renderer. No GL here, so it is tested alone.
#include <glm/mat4x4.hpp>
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

  // Fewest segments at which a round shape's outline stays within `outlinePixels` of a true circle, as
  // seen through `modelView` (the piece's transform into eye space) by a camera with `pixelsPerUnit`
  // screen pixels per eye-space unit at distance 1 (the projection's y scale times half the viewport's
  // height). Never more than the shape's own count, nor fewer than kFewestSegments (or its own, if
  // that is fewer); even, and a multiple of four for a capsule. A piece at or behind the eye, and a box
  // or quad, keep their own count. A `haze` above 1 (DrawMesh::outline) lets the outline stray that many
  // times as far; a sphere it makes coarser than its own takes a multiple of four too, since its profile
  // from pole to pole has a quarter of its segments a half, rounded down: it would show flatter from
  // the side than around its axis, a diamond at 6.
  static int segmentsOnScreen(const MeshShape& shape, const glm::mat4& modelView, float pixelsPerUnit,
                              float outlinePixels = kOutlinePixels, float haze = 1.0f);
  static constexpr int kFewestSegments = 6;
  static constexpr float kOutlinePixels = 1.0f;
};

}  // namespace sg
