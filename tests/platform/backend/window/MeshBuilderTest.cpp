#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "platform/backend/window/HiddenPieces.h"
#include "platform/backend/window/MeshBuilder.h"

namespace sg {
namespace {

using Kind = MeshShape::Kind;

struct ShapeCase {
  std::string name;
  MeshShape shape;
  glm::vec3 halfExtent;  // of the documented shape, around its offset
};

// GoogleTest finds this by its name and argument type and prints a failing case as its name
// instead of as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

MeshShape makeShape(Kind kind, glm::vec3 size, float radius, float height, float tube) {
  MeshShape s;
  s.kind = kind;
  s.size = size;
  s.radius = radius;
  s.height = height;
  s.tube = tube;
  // Different on each axis and nowhere zero, so an offset that is ignored or has its axes swapped
  // moves the box and fails.
  s.offset = {0.5f, -1.0f, 2.0f};
  return s;
}

std::vector<ShapeCase> shapeCases() {
  // Fields a kind has no use for are 9, which would show in the box if they were used by mistake.
  const glm::vec3 unused{9.0f};
  // A capsule's height includes its caps: 3 gives a half extent of 1.5, not 2. A torus's radius
  // runs to the middle of its tube, so radius 1 and tube 0.25 reach 1.25 sideways and 0.25 up.
  return {
      {"Box", makeShape(Kind::Box, {1, 2, 3}, 9, 9, 9), {0.5f, 1.0f, 1.5f}},
      {"Sphere", makeShape(Kind::Sphere, unused, 0.75f, 9, 9), {0.75f, 0.75f, 0.75f}},
      {"Cylinder", makeShape(Kind::Cylinder, unused, 0.5f, 2, 9), {0.5f, 1.0f, 0.5f}},
      {"Capsule", makeShape(Kind::Capsule, unused, 0.5f, 3, 9), {0.5f, 1.5f, 0.5f}},
      {"Cone", makeShape(Kind::Cone, unused, 0.5f, 2, 9), {0.5f, 1.0f, 0.5f}},
      {"Torus", makeShape(Kind::Torus, unused, 1, 9, 0.25f), {1.25f, 0.25f, 1.25f}},
      {"Quad", makeShape(Kind::Quad, {2, 1, 9}, 9, 9, 9), {1.0f, 0.5f, 0.0f}},
  };
}

// Where an outward normal must point away from: the centre, or for a torus the nearest point of its ring.
glm::vec3 insidePoint(const MeshShape& shape, glm::vec3 position) {
  if (shape.kind != Kind::Torus) return shape.offset;
  // Flattening the position onto the ring's plane and scaling it to the radius gives the middle of
  // the tube beside it: with radius 1, a local (1.25, 0, 0) gives (1, 0, 0). A point on the y axis
  // would have no direction to normalise, but the torus used here stays clear of it.
  glm::vec3 local = position - shape.offset;
  local.y = 0.0f;
  return shape.offset + glm::normalize(local) * shape.radius;
}

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, FillsTheDocumentedBoxAroundTheOffset) {
  const ShapeCase& c = GetParam();
  const auto vertices = MeshBuilder::build(c.shape);
  ASSERT_GT(vertices.size(), 0u);
  ASSERT_EQ(vertices.size() % 3, 0u);
  // Starts inside out, so the first vertex replaces both corners.
  glm::vec3 low{1e9f}, high{-1e9f};
  for (const MeshVertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    // Both sides are compared for equality, so a shape that is too small fails as well. Round
    // shapes therefore need vertices at both ends of the x and z axes, which depends on their
    // segment count.
    EXPECT_NEAR(low[axis], c.shape.offset[axis] - c.halfExtent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(high[axis], c.shape.offset[axis] + c.halfExtent[axis], 1e-4f) << "axis " << axis;
  }
}

TEST_P(MeshBuilderShapes, NormalsAreUnitOutwardAndAgreeWithCounterClockwiseFaces) {
  const ShapeCase& c = GetParam();
  const auto vertices = MeshBuilder::build(c.shape);
  for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
    const glm::vec3 a = vertices[t].position, b = vertices[t + 1].position, d = vertices[t + 2].position;
    // Points to the side from which the corners run counter-clockwise, and its length is twice the
    // triangle's area, so a length near zero means a collapsed triangle, as could arise at a pole.
    const glm::vec3 face = glm::cross(b - a, d - a);
    ASSERT_GT(glm::length(face), 1e-7f) << "empty triangle " << t / 3;
    for (std::size_t i = t; i < t + 3; ++i) {
      const MeshVertex& v = vertices[i];
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << "vertex " << i;
      // The small slack is for surfaces that pass through the inside point: across a quad the
      // product is exactly zero in theory and may round to just below it.
      ASSERT_GE(glm::dot(v.normal, v.position - insidePoint(c.shape, v.position)), -1e-4f) << "vertex " << i;
      // A smooth normal may lean away from its flat face but has to stay on the same side of it.
      ASSERT_GT(glm::dot(v.normal, face), 0.0f) << "triangle " << t / 3 << " is wound clockwise";
    }
  }
}

// Every edge of a closed surface is shared by two triangles that run along it in opposite directions:
// no holes, no cracks at seams, no triangle flipped against its neighbours.
TEST_P(MeshBuilderShapes, ClosedShapesHaveNoOpenOrFlippedEdges) {
  const ShapeCase& c = GetParam();
  if (c.shape.kind == Kind::Quad) GTEST_SKIP() << "a quad is open";
  using Point = std::tuple<long, long, long>;
  // Rounds to a ten-thousandth of a unit, so corners computed separately on the two sides of a
  // seam count as one point, and gives the map keys that can be ordered.
  auto key = [](glm::vec3 p) {
    return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<Point, Point>, int> edges;
  const auto vertices = MeshBuilder::build(c.shape);
  for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
    for (int i = 0; i < 3; ++i) {
      // Stored with its direction: a triangle adds 0 to 1, 1 to 2 and, through the remainder, 2
      // back to 0.
      ++edges[{key(vertices[t + i].position), key(vertices[t + (i + 1) % 3].position)}];
    }
  }
  for (const auto& [edge, count] : edges) {
    ASSERT_EQ(count, 1) << "an edge is used twice in the same direction";
    // The neighbour across the edge must run along it the other way. Together with the count of
    // one, this leaves exactly two triangles on each edge.
    ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "an edge has no neighbour";
  }
}

// The case's name becomes the end of the test's name, so names in shapeCases() must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, MeshBuilderShapes, ::testing::ValuesIn(shapeCases()),
                         [](const auto& info) { return info.param.name; });

// Counts the distinct directions around the y axis that vertices lie in: the number of segments.
std::size_t directionsAroundAxis(const std::vector<MeshVertex>& vertices) {
  // Angles are taken around the origin, so the shape has to be built without a sideways offset.
  std::set<long> angles;
  for (const MeshVertex& v : vertices) {
    // A vertex on the axis, such as a pole or the middle of a cap, has no direction.
    if (std::hypot(v.position.x, v.position.z) < 1e-4f) continue;
    // Thousandths of a radian: fine enough to keep 24 segments apart, which lie about 262 of them
    // from each other, and coarse enough to merge rounding noise.
    long angle = std::lround(std::atan2(v.position.z, v.position.x) * 1e3f);
    // For a point on the negative x axis, atan2 gives pi or -pi depending on the sign of a zero z;
    // counted separately they would make one segment too many.
    if (angle == std::lround(-M_PI * 1e3)) angle = std::lround(M_PI * 1e3);  // the same direction
    angles.insert(angle);
  }
  return angles.size();
}

TEST(MeshBuilder, RoundShapesUseTheRequestedSegmentsAndAtLeastThree) {
  // Pairs of requested and expected segments; zero and negative requests are raised to three, the
  // fewest that enclose any area.
  const std::pair<int, std::size_t> counts[] = {{3, 3}, {7, 7}, {24, 24}, {0, 3}, {-5, 3}};
  for (Kind kind : {Kind::Sphere, Kind::Cylinder, Kind::Capsule, Kind::Cone, Kind::Torus}) {
    for (const auto& [requested, expected] : counts) {
      MeshShape shape;
      shape.kind = kind;
      shape.height = 2.0f;
      shape.segments = requested;
      EXPECT_EQ(directionsAroundAxis(MeshBuilder::build(shape)), expected)
          << "kind " << static_cast<int>(kind) << ", segments " << requested;
    }
  }
}

TEST(MeshBuilder, MoreSegmentsGiveMoreTriangles) {
  for (Kind kind : {Kind::Sphere, Kind::Cylinder, Kind::Capsule, Kind::Cone, Kind::Torus}) {
    MeshShape coarse;
    coarse.kind = kind;
    coarse.segments = 8;
    // Copied from the coarse shape, so the segment count is the only difference.
    MeshShape fine = coarse;
    fine.segments = 32;
    EXPECT_GT(MeshBuilder::build(fine).size(), MeshBuilder::build(coarse).size()) << static_cast<int>(kind);
  }
}

// How far a regular n-gon in a circle of r pixels strays from the circle.
float outlineError(float radiusPixels, int segments) {
  // The gap is widest at the middle of a side. With 100 pixels and 8 segments it is 100 * (1 - cos
  // 22.5°), about 7.6 pixels.
  return radiusPixels * (1.0f - std::cos(glm::pi<float>() / float(segments)));
}

// Within a pixel, or within the allowance given (two pixels, as on a view twice as high).
TEST(MeshBuilderDetail, EachRoundShapeKeepsItsOutlineWithinItsAllowanceWithTheFewestSegmentsAllowed) {
  constexpr float kPixelsPerUnit = 1000.0f;
  for (const float allowance : {MeshBuilder::kOutlinePixels, 2.0f})
    for (Kind kind : {Kind::Sphere, Kind::Cylinder, Kind::Capsule, Kind::Cone, Kind::Torus}) {
      MeshShape shape = makeShape(kind, glm::vec3(1.0f), 0.1f, 0.5f, 0.03f);
      shape.offset = glm::vec3(0.0f);
      shape.segments = 40;
      const float extent = kind == Kind::Torus ? 0.13f : 0.1f;
      const int step = kind == Kind::Capsule ? 4 : 2;
      int before = shape.segments;
      for (float distance = 0.5f; distance < 200.0f; distance *= 1.25f) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << int(kind) << " at " << distance << ", " << allowance << " px");
        const glm::mat4 modelView = glm::translate(glm::mat4(1.0f), {0.3f, -0.2f, -distance});
        const int n = MeshBuilder::segmentsOnScreen(shape, modelView, kPixelsPerUnit, allowance);
        const float pixels = extent * kPixelsPerUnit / distance;
        EXPECT_LE(n, before) << "farther never needs more";
        EXPECT_LE(n, shape.segments);
        EXPECT_GE(n, MeshBuilder::kFewestSegments);
        EXPECT_EQ(n % step, 0);
        if (n < shape.segments) {
          EXPECT_LE(outlineError(pixels, n), allowance * 1.1f);
        }
        if (n - step >= MeshBuilder::kFewestSegments) {
          EXPECT_GT(outlineError(pixels, n - step), allowance * 0.9f) << "one step fewer would do";
        }
        before = n;
      }
      EXPECT_LT(before, 12) << "far away, a handful of segments";
    }
}

TEST(MeshBuilderDetail, ShapesThatCannotOrNeedNotBeCoarserKeepTheirOwnSegments) {
  const glm::mat4 far = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -500.0f});
  // Positive z lies behind an eye that looks along negative z, so no size on screen can be worked
  // out.
  const glm::mat4 behind = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 3.0f});
  const float nan = std::nanf("");
  struct Case {
    std::string name;
    Kind kind;
    int segments;
    glm::mat4 modelView;
    float pixelsPerUnit;
    int expected;
  };
  // Where the size on screen is unusable or the kind has no round outline, the shape's own count
  // comes back. At distance 500 a 0.1 radius covers 0.2 pixels, which asks for the fewest
  // segments. A shape that already has fewer is not raised to that, and a negative scale must not
  // be taken for a negative size.
  const Case cases[] = {
      {"box", Kind::Box, 40, far, 1000.0f, 40},
      {"quad", Kind::Quad, 40, far, 1000.0f, 40},
      {"behind the eye", Kind::Sphere, 40, behind, 1000.0f, 40},
      {"no viewport", Kind::Sphere, 40, far, 0.0f, 40},
      {"broken transform", Kind::Sphere, 40, glm::mat4(nan), 1000.0f, 40},
      {"already fewer than the fewest", Kind::Sphere, 4, far, 1000.0f, 4},
      {"far, down to the fewest", Kind::Sphere, 40, far, 1000.0f, MeshBuilder::kFewestSegments},
      {"a capsule's fewest is a multiple of four", Kind::Capsule, 40, far, 1000.0f, 8},
      {"mirrored like unmirrored", Kind::Sphere, 40, glm::scale(far, {-1.0f, 1.0f, 1.0f}), 1000.0f,
       MeshBuilder::kFewestSegments},
  };
  for (const Case& c : cases) {
    MeshShape shape = makeShape(c.kind, glm::vec3(1.0f), 0.1f, 0.5f, 0.03f);
    shape.offset = glm::vec3(0.0f);
    shape.segments = c.segments;
    EXPECT_EQ(MeshBuilder::segmentsOnScreen(shape, c.modelView, c.pixelsPerUnit), c.expected) << c.name;
  }
}

// Through a haze the outline may stray that many times as far: fewer segments, never more, the same
// as without one for a haze of 1 or less; a sphere made coarser takes a multiple of four, so that its
// profile from pole to pole is as fine as its round and never a diamond (so 8 where 6 would do).
TEST(MeshBuilderDetail, AHazeLetsTheOutlineStrayFartherAndASphereKeepsItsProfile) {
  constexpr float kPixelsPerUnit = 1000.0f;
  for (Kind kind : {Kind::Sphere, Kind::Cylinder, Kind::Capsule, Kind::Cone, Kind::Torus}) {
    MeshShape shape = makeShape(kind, glm::vec3(1.0f), 0.1f, 0.5f, 0.03f);
    shape.offset = glm::vec3(0.0f);
    shape.segments = 40;
    const float extent = kind == Kind::Torus ? 0.13f : 0.1f;
    for (float distance = 0.5f; distance < 200.0f; distance *= 1.25f) {
      SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << " at " << distance);
      const glm::mat4 modelView = glm::translate(glm::mat4(1.0f), {0.3f, -0.2f, -distance});
      const int clear = MeshBuilder::segmentsOnScreen(shape, modelView, kPixelsPerUnit);
      for (float none : {0.5f, 1.0f})
        EXPECT_EQ(MeshBuilder::segmentsOnScreen(shape, modelView, kPixelsPerUnit, 1.0f, none), clear);
      const int hazy = MeshBuilder::segmentsOnScreen(shape, modelView, kPixelsPerUnit, 1.0f, 2.0f);
      EXPECT_LE(hazy, kind == Kind::Sphere ? std::max(clear, 8) : clear);
      if (hazy < shape.segments) {
        const float pixels = extent * kPixelsPerUnit / distance;
        // The profile of a sphere, a quarter of its segments a half, is its outline from the side.
        const int outline = kind == Kind::Sphere ? hazy / 4 * 4 : hazy;
        EXPECT_LE(outlineError(pixels, outline), 2.0f * 1.1f);
        EXPECT_GE(hazy, MeshBuilder::kFewestSegments);
      }
      if (kind == Kind::Sphere && hazy < shape.segments) {
        EXPECT_EQ(hazy % 4, 0);
      }
    }
  }
}

// Shells one inside the other as authored (hair over a head, a shirt over a body, each with its own
// segments) stay one inside the other at every distance and through a haze: the larger one never
// takes fewer segments than the smaller, so the smaller never pokes through its facets.
TEST(MeshBuilderDetail, NestedShellsStayNestedAtEveryDistanceAndThroughAHaze) {
  constexpr float kPixelsPerUnit = 1300.0f;  // a 960-pixel-high view, 40 degrees high
  struct Shells {
    std::string name;
    MeshShape inner, outer;
  };
  auto shell = [](Kind kind, float radius, float height, int segments, glm::vec3 offset) {
    MeshShape s = makeShape(kind, glm::vec3(1.0f), radius, height, 0.03f);
    s.segments = segments;
    s.offset = offset;
    return s;
  };
  const Shells cases[] = {
      {"hair over a head", shell(Kind::Sphere, 0.21f, 1, 24, {0, 0, 0}),
       shell(Kind::Sphere, 0.222f, 1, 20, {0, 0, 0})},
      {"a shirt over a body", shell(Kind::Cylinder, 0.15f, 0.3f, 20, {0, 0.1f, 0}),
       shell(Kind::Cylinder, 0.166f, 0.32f, 20, {0, 0.1f, 0})},
      {"a shirt's shoulders over a body's", shell(Kind::Sphere, 0.15f, 1, 20, {0, 0.2f, 0}),
       shell(Kind::Sphere, 0.166f, 1, 20, {0, 0.2f, 0})},
      {"a sleeve over an arm", shell(Kind::Capsule, 0.046f, 0.27f, 12, {0, -0.12f, 0}),
       shell(Kind::Capsule, 0.052f, 0.29f, 12, {0, -0.12f, 0})},
  };
  for (const Shells& c : cases) {
    ASSERT_TRUE(HiddenPieces::inside(c.inner, c.outer)) << c.name << ", as authored";
    for (const float haze : {1.0f, 2.0f})
      for (float distance = 1.0f; distance < 60.0f; distance *= 1.1f) {
        SCOPED_TRACE(::testing::Message() << c.name << " at " << distance << ", haze " << haze);
        const glm::mat4 modelView = glm::translate(glm::mat4(1.0f), {0.2f, -0.5f, -distance});
        MeshShape inner = c.inner, outer = c.outer;
        inner.segments = MeshBuilder::segmentsOnScreen(c.inner, modelView, kPixelsPerUnit, 1.0f, haze);
        outer.segments = MeshBuilder::segmentsOnScreen(c.outer, modelView, kPixelsPerUnit, 1.0f, haze);
        EXPECT_TRUE(HiddenPieces::inside(inner, outer))
            << "built with " << inner.segments << " inside " << outer.segments;
      }
  }
}

}  // namespace
}  // namespace sg
