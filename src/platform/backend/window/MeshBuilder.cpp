#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <utility>

namespace sg {
namespace {

// A point of a profile in the (distance from the y axis, y) plane, with its normal in that plane.
struct ProfilePoint {
  glm::vec2 position;
  glm::vec2 normal;
};

// Round shapes are profiles turned around the y axis. The profile runs so that the outside lies to its
// right (bottom pole to top pole for solids); a sharp edge is the same position twice with two normals.
using Profile = std::vector<ProfilePoint>;

class Emitter {
 public:
  Emitter(std::vector<MeshVertex>& out, glm::vec3 offset) : out_(out), offset_(offset) {}

  void triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    for (const MeshVertex* v : {&a, &b, &c}) out_.push_back({v->position + offset_, v->normal});
  }

  // A flat rectangle centred on `centre`, spanned by half-extents u and v (u x v points along n).
  void rectangle(glm::vec3 n, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const MeshVertex a{centre - u - v, n}, b{centre + u - v, n}, c{centre + u + v, n}, d{centre - u + v, n};
    triangle(a, b, c);
    triangle(a, c, d);
  }

  void lathe(const Profile& profile, int segments) {
    auto at = [&](const ProfilePoint& p, int step) {
      const float angle = glm::two_pi<float>() * static_cast<float>(step % segments) / segments;
      const glm::vec3 around{std::cos(angle), 0.0f, std::sin(angle)};
      return MeshVertex{around * p.position.x + glm::vec3(0, p.position.y, 0),
                        glm::normalize(around * p.normal.x + glm::vec3(0, p.normal.y, 0))};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
      const ProfilePoint &lower = profile[i], &upper = profile[i + 1];
      if (lower.position == upper.position) continue;  // a sharp edge, not a strip
      for (int k = 0; k < segments; ++k) {
        // On the axis the strip's quads shrink to triangles; leave out the empty half.
        if (lower.position.x > 0.0f) triangle(at(lower, k + 1), at(lower, k), at(upper, k));
        if (upper.position.x > 0.0f) triangle(at(lower, k + 1), at(upper, k), at(upper, k + 1));
      }
    }
  }

 private:
  std::vector<MeshVertex>& out_;
  glm::vec3 offset_;
};

// Points of a circle arc of `radius` around `centre`, from angle `from` to `to` (radians, 0 along
// +x of the profile plane), in `steps` pieces; normals point away from the centre.
void addArc(Profile& profile, float radius, glm::vec2 centre, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float angle = from + (to - from) * static_cast<float>(i) / steps;
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    profile.push_back({centre + direction * radius, direction});
  }
}

// A disc cap: centre to rim for the bottom, rim to centre for the top, so the outside stays on the right.
void addCap(Profile& profile, float radius, float y, bool top) {
  const glm::vec2 normal{0.0f, top ? 1.0f : -1.0f};
  const ProfilePoint centre{{0.0f, y}, normal}, rim{{radius, y}, normal};
  profile.push_back(top ? rim : centre);
  profile.push_back(top ? centre : rim);
}

Profile cylinder(float radius, float height) {
  Profile p;
  addCap(p, radius, -height / 2, false);
  p.push_back({{radius, -height / 2}, {1, 0}});
  p.push_back({{radius, height / 2}, {1, 0}});
  addCap(p, radius, height / 2, true);
  return p;
}

Profile cone(float radius, float height) {
  Profile p;
  addCap(p, radius, -height / 2, false);
  const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
  p.push_back({{radius, -height / 2}, slant});
  p.push_back({{0.0f, height / 2}, slant});
  return p;
}

// Sphere and capsule: two half-spheres joined by a straight side of `straight` length (zero: a sphere).
Profile capsule(float radius, float straight, int rings) {
  const float half = glm::half_pi<float>();
  const int halfRings = std::max(1, rings / 2);
  Profile p;
  addArc(p, radius, {0.0f, -straight / 2}, -half, 0.0f, halfRings);
  addArc(p, radius, {0.0f, straight / 2}, 0.0f, half, halfRings);
  return p;
}

Profile torus(float ring, float tube, int steps) {
  Profile p;
  addArc(p, tube, {ring, 0.0f}, 0.0f, glm::two_pi<float>(), steps);
  return p;
}

}  // namespace

std::vector<MeshVertex> MeshBuilder::build(const MeshShape& shape) {
  std::vector<MeshVertex> vertices;
  Emitter emit(vertices, shape.offset);
  const int segments = std::max(3, shape.segments);
  const int rings = std::max(2, segments / 2);
  switch (shape.kind) {
    case MeshShape::Kind::Box: {
      const glm::vec3 half = shape.size / 2.0f;
      for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
          glm::vec3 n{0.0f}, u{0.0f}, v{0.0f};
          n[axis] = side;
          u[(axis + 1) % 3] = 1.0f;
          v[(axis + 2) % 3] = 1.0f;
          if (side < 0) std::swap(u, v);  // keeps u x v along n
          emit.rectangle(n, n * half, u * half, v * half);
        }
      }
      break;
    }
    case MeshShape::Kind::Quad:
      emit.rectangle({0, 0, 1}, {}, {shape.size.x / 2, 0, 0}, {0, shape.size.y / 2, 0});
      break;
    case MeshShape::Kind::Sphere:
      emit.lathe(capsule(shape.radius, 0.0f, rings), segments);
      break;
    case MeshShape::Kind::Capsule:
      emit.lathe(capsule(shape.radius, std::max(0.0f, shape.height - 2 * shape.radius), rings), segments);
      break;
    case MeshShape::Kind::Cylinder:
      emit.lathe(cylinder(shape.radius, shape.height), segments);
      break;
    case MeshShape::Kind::Cone:
      emit.lathe(cone(shape.radius, shape.height), segments);
      break;
    case MeshShape::Kind::Torus:
      emit.lathe(torus(shape.radius, shape.tube, rings), segments);
      break;
  }
  return vertices;
}

int MeshBuilder::segmentsOnScreen(const MeshShape& shape, const glm::mat4& modelView, float pixelsPerUnit,
                                  float outlinePixels, float haze) {
  const int own = std::max(3, shape.segments);
  if (shape.kind == MeshShape::Kind::Box || shape.kind == MeshShape::Kind::Quad) return own;
  const glm::vec4 centre = modelView * glm::vec4(shape.offset, 1.0f);
  const float depth = -centre.z;
  if (!(depth > 1e-3f) || !(pixelsPerUnit > 0.0f)) return own;
  // The widest the transform stretches the shape: a piece squashed in one axis still shows its widest
  // outline somewhere.
  const float scale = std::max({glm::length(glm::vec3(modelView[0])), glm::length(glm::vec3(modelView[1])),
                                glm::length(glm::vec3(modelView[2]))});
  const float extent = shape.kind == MeshShape::Kind::Torus ? shape.radius + shape.tube : shape.radius;
  const float pixels = std::abs(extent) * scale * pixelsPerUnit / depth;
  if (!std::isfinite(pixels)) return own;
  // A regular n-gon in a circle of r pixels misses the circle by r (1 - cos(pi / n)), about
  // r pi^2 / (2 n^2): within e pixels from n = pi sqrt(r / (2 e)).
  const bool hazy = haze > 1.0f;
  const float allowance = std::max(outlinePixels, 0.01f) * (hazy ? haze : 1.0f);
  const float needed = glm::pi<float>() * std::sqrt(pixels / (2.0f * allowance));
  // A capsule's half-spheres take a quarter of the count in rings: a multiple of four keeps their steps
  // as fine as those around the axis (and a sphere's, in a haze). Other shapes take an even count, half
  // of it in rings.
  const bool quarters =
      shape.kind == MeshShape::Kind::Capsule || (hazy && shape.kind == MeshShape::Kind::Sphere);
  const int step = quarters ? 4 : 2;
  const int fewest = (kFewestSegments + step - 1) / step * step;
  if (needed >= float(own)) return own;
  const int segments = (int(std::ceil(needed)) + step - 1) / step * step;
  return std::min(own, std::max(segments, fewest));
}

}  // namespace sg
