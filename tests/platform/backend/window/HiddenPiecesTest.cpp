#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/window/HiddenPieces.h"
#include "platform/backend/window/MeshBuilder.h"

namespace sg {
namespace {

using Kind = MeshShape::Kind;

MeshShape shape(Kind kind, float radius, float height = 1.0f, int segments = 16) {
  MeshShape s;
  s.kind = kind;
  s.radius = radius;
  s.height = height;
  s.size = glm::vec3(2.0f * radius, height, 2.0f * radius);
  s.tube = radius / 4.0f;
  s.segments = segments;
  return s;
}

// One piece of a scene seen by an eye at the origin looking down -z.
struct Placed {
  MeshShape shape;
  glm::mat4 modelView{1.0f};
};

Placed at(MeshShape s, glm::vec3 position) { return {s, glm::translate(glm::mat4(1.0f), position)}; }

glm::mat4 projectionFor(glm::vec2 viewport) {
  return glm::perspective(glm::radians(40.0f), viewport.x / viewport.y, 0.3f, 100.0f);
}

// Which pieces `finder` leaves out of `scene`, each built as the painter would build it.
std::vector<bool> hiddenIn(HiddenPieces& finder, const std::vector<Placed>& scene, glm::vec2 viewport) {
  std::vector<HiddenPieces::Piece> pieces;
  for (const Placed& p : scene) pieces.push_back({&p.shape, p.modelView, p.shape.segments});
  finder.find(pieces, projectionFor(viewport), viewport);
  std::vector<bool> hidden;
  for (size_t i = 0; i < scene.size(); ++i) hidden.push_back(finder.hidden(i));
  return hidden;
}

std::vector<bool> hiddenIn(const std::vector<Placed>& scene, glm::vec2 viewport = {540, 960}) {
  HiddenPieces finder;
  return hiddenIn(finder, scene, viewport);
}

// Which pieces a depth buffer keeps a sample of, pixel centres on a grid of `viewport` pixels: the
// triangles as built, those facing the eye, the nearest winning and the first drawn on a tie.
std::vector<bool> seenIn(const std::vector<Placed>& scene, glm::vec2 viewport) {
  const glm::mat4 projection = projectionFor(viewport);
  const int width = int(viewport.x), height = int(viewport.y);
  std::vector<float> depth(size_t(width * height), std::numeric_limits<float>::infinity());
  std::vector<int> owner(depth.size(), -1);
  for (size_t piece = 0; piece < scene.size(); ++piece) {
    const std::vector<MeshVertex> vertices = MeshBuilder::build(scene[piece].shape);
    for (size_t t = 0; t + 2 < vertices.size(); t += 3) {
      glm::vec3 corner[3];
      bool inFront = true;
      for (int k = 0; k < 3; ++k) {
        const glm::vec4 clip =
            projection * scene[piece].modelView * glm::vec4(vertices[t + k].position, 1.0f);
        inFront = inFront && clip.w > 0.3f;
        corner[k] = glm::vec3((glm::vec2(clip) / clip.w + 1.0f) / 2.0f * viewport, clip.z / clip.w);
      }
      if (!inFront) continue;
      const float area = (corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) -
                         (corner[2].x - corner[0].x) * (corner[1].y - corner[0].y);
      if (!(area > 0.0f)) continue;  // facing away
      const int x0 = std::max(0, int(std::floor(std::min({corner[0].x, corner[1].x, corner[2].x}))));
      const int x1 = std::min(width - 1, int(std::ceil(std::max({corner[0].x, corner[1].x, corner[2].x}))));
      const int y0 = std::max(0, int(std::floor(std::min({corner[0].y, corner[1].y, corner[2].y}))));
      const int y1 = std::min(height - 1, int(std::ceil(std::max({corner[0].y, corner[1].y, corner[2].y}))));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const glm::vec2 p{float(x) + 0.5f, float(y) + 0.5f};
          float w[3];
          for (int k = 0; k < 3; ++k) {
            const glm::vec3 &a = corner[(k + 1) % 3], &b = corner[(k + 2) % 3];
            w[k] = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
          }
          if (w[0] < 0.0f || w[1] < 0.0f || w[2] < 0.0f) continue;
          const float z = w[0] * corner[0].z + w[1] * corner[1].z + w[2] * corner[2].z;
          const size_t i = size_t(y * width + x);
          if (z < depth[i]) {
            depth[i] = z;
            owner[i] = int(piece);
          }
        }
      }
    }
  }
  std::vector<bool> seen(scene.size(), false);
  for (int who : owner)
    if (who >= 0) seen[size_t(who)] = true;

  return seen;
}

struct Case {
  std::string name;
  std::vector<Placed> scene;  // the last piece is the one asked about
  bool hidden;
};

TEST(HiddenPieces, LeavesOutWhatNothingWouldShowAndNeverWhatWould) {
  const MeshShape big = shape(Kind::Sphere, 1.0f, 1.0f, 32);
  const MeshShape small = shape(Kind::Sphere, 0.3f);
  const MeshShape wall = [] {
    MeshShape s = shape(Kind::Box, 1.0f);
    s.size = {3.0f, 3.0f, 0.2f};
    return s;
  }();
  // A hexagon around the axis strays 13% inside its circle: what hides behind the round sphere peeks out
  // from behind its facets.
  const MeshShape coarse = shape(Kind::Sphere, 1.0f, 1.0f, 6);
  const MeshShape ring = shape(Kind::Torus, 1.0f);
  const MeshShape torso = shape(Kind::Cylinder, 0.6f, 2.0f, 20);
  const MeshShape shirt = shape(Kind::Cylinder, 0.66f, 2.04f, 20);
  const MeshShape shirtOfSix = shape(Kind::Cylinder, 0.66f, 2.04f, 6);
  const Case cases[] = {
      {"behind a sphere", {at(big, {0, 0, -5}), at(small, {0, 0, -7})}, true},
      {"behind a box", {at(wall, {0, 0, -5}), at(small, {0.5f, -0.5f, -6})}, true},
      {"behind a cylinder", {at(torso, {0, 0, -5}), at(small, {0, 0.4f, -7})}, true},
      {"in front", {at(big, {0, 0, -5}), at(small, {0, 0, -3})}, false},
      {"behind but peeking out at the side", {at(big, {0, 0, -5}), at(small, {1.3f, 0, -7})}, false},
      {"behind but larger", {at(small, {0, 0, -5}), at(big, {0, 0, -7})}, false},
      {"behind a ring, through its hole", {at(ring, {0, 0, -5}), at(small, {0, 0, -9})}, false},
      {"behind a coarse sphere, at its facets", {at(coarse, {0, 0, -5}), at(small, {0.92f, 0, -8})}, false},
      {"through the box", {at(wall, {0, 0, -5}), at(small, {0, 0, -5.1f})}, false},
      {"left of the view", {at(small, {-20, 0, -10})}, true},
      {"above the view", {at(small, {0, 12, -10})}, true},
      {"half out of the view", {at(small, {1.0f, 0, -5})}, false},
      {"around the eye", {at(big, {0, 0, -0.5f})}, false},
      {"behind the eye", {at(big, {0, 0, 5})}, false},
      {"a body under its shirt", {at(shirt, {0, 0, -5}), at(torso, {0, 0, -5})}, true},
      {"a body under a shirt of six sides, through its corners",
       {at(shirtOfSix, {0, 0, -5}), at(torso, {0, 0, -5})},
       false},
      {"a body beside its shirt", {at(shirt, {0, 0, -5}), at(torso, {0.2f, 0, -5})}, false},
      {"a shirt over its body", {at(torso, {0, 0, -5}), at(shirt, {0, 0, -5})}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<bool> hidden = hiddenIn(c.scene);
    EXPECT_EQ(hidden.back(), c.hidden);
    if (c.hidden) {
      EXPECT_FALSE(seenIn(c.scene, {540, 960}).back()) << "the case itself is wrong";
    }
  }
  // What hides a piece may come after it in the list.
  EXPECT_TRUE(hiddenIn({at(small, {0, 0, -7}), at(big, {0, 0, -5})}).front());
}

// A queue of figures going away from the eye, each a head with hair, a body in a shirt, arms and legs,
// each a little aside and turned: whatever is left out shows nowhere in a depth buffer of the triangles as
// built, most of what shows nowhere is left out, and the same on a screen twice as large.
TEST(HiddenPieces, InAQueueOfFiguresNothingLeftOutWouldShow) {
  std::vector<Placed> scene;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> jitter(-0.25f, 0.25f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 1.6f, 4), glm::vec3(0, 0.9f, -2), glm::vec3(0, 1, 0));
  for (int figure = 0; figure < 9; ++figure) {
    const float far = 1.0f + float(figure) * 0.7f;
    glm::mat4 body = glm::translate(glm::mat4(1.0f), {jitter(random), 0.0f, -far});
    body = glm::rotate(body, jitter(random), {0, 1, 0});
    auto add = [&](MeshShape s, glm::vec3 offset) {
      s.offset = offset;
      scene.push_back({s, view * body});
    };
    // Coarser for those farther off, as the painter builds them.
    const int round = figure < 2 ? 20 : 12;
    add(shape(Kind::Sphere, 0.21f, 1.0f, round), {0, 0.99f, 0});         // head
    add(shape(Kind::Sphere, 0.222f, 1.0f, round), {0, 1.02f, -0.025f});  // hair
    add(shape(Kind::Cylinder, 0.15f, 0.3f, round), {0, 0.6f, 0});        // body
    add(shape(Kind::Cylinder, 0.166f, 0.31f, round), {0, 0.595f, 0});    // shirt
    add(shape(Kind::Capsule, 0.046f, 0.27f, 8), {0.2f, 0.5f, 0});        // arms
    add(shape(Kind::Capsule, 0.046f, 0.27f, 8), {-0.2f, 0.5f, 0});
    add(shape(Kind::Capsule, 0.057f, 0.42f, 8), {0.08f, 0.2f, 0});  // legs
    add(shape(Kind::Capsule, 0.057f, 0.42f, 8), {-0.08f, 0.2f, 0});
    add(shape(Kind::Sphere, 0.034f, 1.0f, 8), {0, 0.93f, 0.2f});  // nose
    MeshShape brow = shape(Kind::Box, 0.04f);
    brow.size = {0.075f, 0.018f, 0.03f};
    add(brow, {0.07f, 1.05f, 0.19f});
  }
  const std::vector<bool> seen = seenIn(scene, {540, 960});
  const std::vector<bool> hidden = hiddenIn(scene, {540, 960});
  int unseen = 0, found = 0;
  for (size_t i = 0; i < scene.size(); ++i) {
    EXPECT_FALSE(hidden[i] && seen[i]) << "piece " << i << " is left out but shows";
    unseen += !seen[i];
    found += hidden[i];
  }
  EXPECT_GT(found * 3, unseen * 2) << "found " << found << " of the " << unseen << " that show nowhere";
  EXPECT_EQ(hiddenIn(scene, {1080, 1920}), hidden) << "the same on a screen twice as large";
}

// Pieces of every kind strewn around and through the view, some behind the eye, across the near
// plane or far off to a side, turned, stretched and sheared: whatever is left out shows nowhere.
TEST(HiddenPieces, InScenesStrewnAtRandomNothingLeftOutWouldShow) {
  const glm::vec2 viewport{270, 480};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
    std::vector<Placed> scene;
    for (int i = 0; i < 40; ++i) {
      const Kind kinds[] = {Kind::Box,  Kind::Sphere, Kind::Cylinder, Kind::Capsule,
                            Kind::Cone, Kind::Torus,  Kind::Quad};
      MeshShape s =
          shape(kinds[random() % 7], between(0.1f, 1.2f), between(0.2f, 2.5f), 4 + int(random() % 20));
      s.offset = {between(-0.3f, 0.3f), between(-0.3f, 0.3f), between(-0.3f, 0.3f)};
      glm::mat4 m = glm::translate(glm::mat4(1.0f), {between(-6, 6), between(-6, 6), between(-14, 2)});
      m = glm::rotate(m, between(0, 6.3f), glm::normalize(glm::vec3(between(-1, 1), between(-1, 1), 1.0f)));
      m = glm::scale(m, {between(0.5f, 2), between(0.5f, 2), between(0.5f, 2)});
      if (i % 5 == 0) m = m * glm::mat4(1, 0, 0, 0, between(-0.5f, 0.5f), 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
      scene.push_back({s, m});
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<bool> seen = seenIn(scene, viewport), hidden = hiddenIn(scene, viewport);
    for (size_t i = 0; i < scene.size(); ++i) EXPECT_FALSE(hidden[i] && seen[i]) << "piece " << i;
  }
}

// A piece that only just hides is left out only with a cell to spare, and stays out, as long as it
// hides, once it is: it does not come and go with a sway. It shows again the moment it peeks out.
TEST(HiddenPieces, APieceThatOnlyJustHidesComesAndGoesOnlyOnceItShows) {
  const MeshShape wall = [] {
    MeshShape s = shape(Kind::Box, 1.0f);
    s.size = {2.0f, 2.0f, 0.2f};
    return s;
  }();
  const MeshShape small = shape(Kind::Sphere, 0.2f);
  const glm::vec2 viewport{540, 960};
  auto scene = [&](float x) { return std::vector<Placed>{at(wall, {0, 0, -5}), at(small, {x, 0, -6})}; };
  // Stepping out from behind the wall's middle: first seen there, and once hidden there.
  float spare = 0.0f, edge = 0.0f;
  while (hiddenIn(scene(spare), viewport).back()) spare += 0.002f;
  for (;; edge += 0.002f) {
    HiddenPieces finder;
    hiddenIn(finder, scene(0.0f), viewport);
    if (!hiddenIn(finder, scene(edge), viewport).back()) break;
  }
  ASSERT_GT(edge, spare + 0.004f) << "a cell to spare";
  EXPECT_FALSE(seenIn(scene(edge - 0.002f), viewport).back()) << "hidden to its edge";
  const float between = (spare + edge) / 2.0f;
  HiddenPieces finder;
  auto hiddenAt = [&](float x) -> bool { return hiddenIn(finder, scene(x), viewport).back(); };
  EXPECT_FALSE(hiddenAt(between)) << "first seen only just hidden: not left out yet";
  EXPECT_TRUE(hiddenAt(0.0f)) << "well hidden";
  EXPECT_TRUE(hiddenAt(between)) << "left out, and still hiding";
  EXPECT_FALSE(hiddenAt(edge + 0.002f)) << "peeking out";
  EXPECT_FALSE(hiddenAt(between)) << "back, only just hidden";
}

TEST(HiddenPieces, APieceInsideAnotherIsOneWhoseCornersAllLieWithinItsFaces) {
  const MeshShape torso = shape(Kind::Cylinder, 0.15f, 0.3f, 20);
  const MeshShape shirt = shape(Kind::Cylinder, 0.166f, 0.32f, 20);
  struct PairCase {
    std::string name;
    MeshShape inner, outer;
    bool inside;
  };
  auto with = [](MeshShape s, auto change) {
    change(s);
    return s;
  };
  const PairCase cases[] = {
      {"a body in its shirt", torso, shirt, true},
      {"a shirt over its body", shirt, torso, false},
      {"a body whose top is its shirt's, where the two fight over one depth", torso,
       with(shirt,
            [](MeshShape& s) {
              s.height = 0.31f;
              s.offset.y = -0.005f;
            }),
       false},
      {"a body taller than its shirt", with(torso, [](MeshShape& s) { s.height = 0.34f; }), shirt, false},
      {"a body in a shirt of few sides", torso, with(shirt, [](MeshShape& s) { s.segments = 6; }), false},
      {"a ball in a larger one", shape(Kind::Sphere, 0.9f), shape(Kind::Sphere, 1.0f, 1, 32), true},
      {"a ball in one as large, coarser", shape(Kind::Sphere, 0.97f, 1, 32), shape(Kind::Sphere, 1.0f, 1, 8),
       false},
      {"the same piece", torso, torso, false},
      {"a ring in a ball", shape(Kind::Torus, 0.5f), shape(Kind::Sphere, 1.0f, 1, 32), true},
      {"a ball in a ring", shape(Kind::Sphere, 0.1f), shape(Kind::Torus, 1.0f), false},
  };
  for (const PairCase& c : cases) EXPECT_EQ(HiddenPieces::inside(c.inner, c.outer), c.inside) << c.name;
}

// A ball of radius r is one of at least r times the least stretch and at most r times the most.
TEST(HiddenPieces, StretchesBoundWhatATransformDoesToEveryDirection) {
  const glm::mat3 turned = glm::mat3(glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 2, 3))));
  const glm::mat3 cases[] = {
      glm::mat3(1.0f),
      turned * 2.5f,
      turned * glm::mat3(glm::scale(glm::mat4(1.0f), {0.5f, 2.0f, 1.0f})),
      glm::mat3(1, 0, 0, 0.8f, 1, 0, 0, 0, 1) * turned,             // sheared
      glm::mat3(glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 3.0f})),  // mirrored
  };
  for (size_t c = 0; c < std::size(cases); ++c) {
    const HiddenPieces::Stretch stretch = HiddenPieces::stretchOf(cases[c]);
    float least = std::numeric_limits<float>::infinity(), most = 0.0f;
    for (int i = 0; i < 2000; ++i) {  // directions spread evenly over the sphere
      const float rise = 1.0f - 2.0f * (float(i) + 0.5f) / 2000.0f, across = std::sqrt(1.0f - rise * rise);
      const float turn = float(i) * 2.39996323f;
      const float length =
          glm::length(cases[c] * glm::vec3(across * std::cos(turn), rise, across * std::sin(turn)));
      least = std::min(least, length);
      most = std::max(most, length);
    }
    SCOPED_TRACE("case " + std::to_string(c));
    EXPECT_LE(stretch.least, least);
    EXPECT_GE(stretch.most, most);
    EXPECT_GT(stretch.least, least * 0.97f) << "near the least";
    EXPECT_LT(stretch.most, most * 1.03f) << "near the most";
  }
}

}  // namespace
}  // namespace sg
