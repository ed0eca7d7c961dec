#include "HiddenPieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <iterator>
#include <limits>

#include "MeshBuilder.h"

namespace sg {
namespace {

using Kind = MeshShape::Kind;
constexpr float kFar = std::numeric_limits<float>::infinity();

// Half the size of the box around a shape's offset that holds all of it.
glm::vec3 halfBox(const MeshShape& s) {
  const float r = std::abs(s.radius), h = std::abs(s.height) / 2.0f;
  switch (s.kind) {
    case Kind::Box:
      return glm::abs(s.size) / 2.0f;
    case Kind::Quad:
      return {std::abs(s.size.x) / 2.0f, std::abs(s.size.y) / 2.0f, 0.0f};
    case Kind::Sphere:
      return glm::vec3(r);
    case Kind::Capsule:
      return {r, std::max(h, r), r};
    case Kind::Cylinder:
    case Kind::Cone:
      return {r, h, r};
    case Kind::Torus:
      return {r + std::abs(s.tube), std::abs(s.tube), r + std::abs(s.tube)};
  }
  return glm::vec3(0.0f);
}

}  // namespace

// A ball of radius r is one of at least r times the least and at most r times the most in eye space.
HiddenPieces::Stretch HiddenPieces::stretchOf(const glm::mat3& m) {
  const glm::mat3 a = glm::transpose(m) * m;  // symmetric; its eigenvalues are the squared stretches
  const float off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
  const float q = (a[0][0] + a[1][1] + a[2][2]) / 3.0f;
  const float spread = (a[0][0] - q) * (a[0][0] - q) + (a[1][1] - q) * (a[1][1] - q) +
                       (a[2][2] - q) * (a[2][2] - q) + 2.0f * off;
  const float p = std::sqrt(spread / 6.0f);
  // The eigenvalues of a - q I lie within 2p of 0: near a rotation with one scale that bounds them
  // closely enough, and otherwise they are worked out.
  float least = q - 2.0f * p, most = q + 2.0f * p;
  if (p > 1e-3f * q) {
    const glm::mat3 b = (a - glm::mat3(q)) / p;
    const float third = std::acos(std::clamp(glm::determinant(b) / 2.0f, -1.0f, 1.0f)) / 3.0f;
    most = q + 2.0f * p * std::cos(third);
    least = q + 2.0f * p * std::cos(third + 2.0f * glm::pi<float>() / 3.0f);
  }
  return {least > 0.0f ? std::sqrt(least) * 0.999f : 0.0f, std::sqrt(std::max(most, 0.0f)) * 1.001f};
}

namespace {

bool finite(const glm::mat4& m) {
  const float* v = glm::value_ptr(m);
  return std::all_of(v, v + 16, [](float x) { return std::isfinite(x); });
}

// A float's bits (the web's standard library has no std::bit_cast).
std::uint32_t bitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A hash of floats by their bits, cheap enough for every frame.
std::uint64_t bitsOf(const float* values, size_t count) {
  std::uint64_t hash = 0x9e3779b97f4a7c15ull;
  for (size_t i = 0; i < count; ++i) {
    hash ^= bitsOf(values[i] == 0.0f ? 0.0f : values[i]);  // -0 as 0
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 32;
  }
  return hash;
}

std::uint64_t bitsOf(const MeshShape& s, int segments) {
  const float values[] = {float(int(s.kind)), s.size.x,   s.size.y,       s.size.z,
                          s.radius,           s.height,   s.tube,         s.offset.x,
                          s.offset.y,         s.offset.z, float(segments)};
  return bitsOf(values, std::size(values));
}

// The grid keeps depths, all of them above 0, as their bits: those order as the depths do, and a row
// is read (or written) in one pass the compiler can run several cells at a time.
std::uint32_t depthBits(float depth) { return bitsOf(std::max(depth, 0.0f)); }

// A cell's number from a place in cells, rounded down or up: far off the grid (or not a number at
// all, or an empty span's infinite ends) it is -1 or a number past every grid, never a float too large
// for an int.
int cellDown(float at) { return at > -1.0f ? int(std::min(std::floor(at), 1e6f)) : -1; }
int cellUp(float at) { return at > -1.0f ? int(std::min(std::ceil(at), 1e6f)) : -1; }

bool lexicographic(glm::vec3 a, glm::vec3 b) {
  return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
}

}  // namespace

bool HiddenPieces::inside(const MeshShape& inner, const MeshShape& outer) {
  if (outer.kind == Kind::Torus || outer.kind == Kind::Quad) return false;
  // The outer shape as built is a convex solid: a point lies in it when it lies behind the plane of
  // every one of its faces. The inner one as built lies within the hull of its corners.
  std::vector<glm::vec3> corners;
  for (const MeshVertex& v : MeshBuilder::build(inner)) corners.push_back(v.position);
  std::sort(corners.begin(), corners.end(), lexicographic);
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  const std::vector<MeshVertex> faces = MeshBuilder::build(outer);
  // Strictly within, by a hair: where faces meet flat (a body whose top is its shirt's) the two fight
  // over one depth, and the one drawn first wins some of its pixels.
  const float tolerance = -1e-5f * glm::length(halfBox(outer));
  for (size_t i = 0; i + 2 < faces.size(); i += 3) {
    const glm::vec3 a = faces[i].position;
    const glm::vec3 normal = glm::cross(faces[i + 1].position - a, faces[i + 2].position - a);
    const float length = glm::length(normal);
    if (!(length > 1e-12f)) continue;
    const glm::vec3 n = normal / length;
    const float reach = glm::dot(n, a) + tolerance;
    for (const glm::vec3& c : corners)
      if (glm::dot(n, c) > reach) return false;
  }
  return true;
}

bool HiddenPieces::insideCached(size_t innerPiece, size_t outerPiece) {
  const Piece &innerOne = (*pieces_)[innerPiece], &outerOne = (*pieces_)[outerPiece];
  // Most pairs on one transform are told apart by their boxes alone.
  const glm::vec3 innerHalf = facts_[innerPiece].half, outerHalf = facts_[outerPiece].half;
  if (glm::any(glm::greaterThan(glm::abs(innerOne.shape->offset - outerOne.shape->offset) + innerHalf,
                                outerHalf * 1.0001f)))
    return false;
  // The rest are worked out once for each pair of shapes as built.
  const std::uint64_t key = facts_[innerPiece].bits * 0x9e3779b97f4a7c15ull ^ facts_[outerPiece].bits;
  auto same = [](const MeshShape& kept, const Piece& piece) {
    const MeshShape& s = *piece.shape;
    return kept.kind == s.kind && kept.size == s.size && kept.radius == s.radius && kept.height == s.height &&
           kept.tube == s.tube && kept.offset == s.offset && kept.segments == piece.segments;
  };
  auto built = [](const Piece& piece) {
    MeshShape shape = *piece.shape;
    shape.segments = piece.segments;
    shape.bone.clear();
    return shape;
  };
  const auto found = inside_.find(key);
  if (found != inside_.end() && same(found->second.inner, innerOne) && same(found->second.outer, outerOne))
    return found->second.inside;
  const bool result = inside(built(innerOne), built(outerOne));
  if (found == inside_.end()) inside_.emplace(key, Pair{built(innerOne), built(outerOne), result});
  return result;
}

void HiddenPieces::hideInsideOthers() {
  const std::vector<Piece>& pieces = *pieces_;
  // Pieces on one transform, found by sorting on a hash of its last two columns (where it puts the
  // shape's z axis and its origin: those alike, the whole is compared), each run in list order.
  order_.clear();
  for (size_t i = 0; i < pieces.size(); ++i)
    if (finite(pieces[i].modelView))
      order_.push_back({bitsOf(glm::value_ptr(pieces[i].modelView) + 8, 8), i});
  std::sort(order_.begin(), order_.end());
  for (size_t start = 0, end = 0; start < order_.size(); start = end) {
    end = start + 1;
    while (end < order_.size() && order_[end].first == order_[start].first) ++end;
    if (end - start > 1) hideInsideOthers(start, end);
  }
}

void HiddenPieces::hideInsideOthers(size_t start, size_t end) {
  const std::vector<Piece>& pieces = *pieces_;
  // The same pieces on one transform (a soul's torso: body, shirt, jacket) come again every frame:
  // which of them lie inside which is kept for the run of shapes as built.
  std::uint64_t signature = end - start;
  for (size_t k = start; k < end; ++k)
    signature = signature * 0x100000001b3ull ^ facts_[order_[k].second].bits;
  Run& run = runs_[signature];
  const bool known =
      run.members.size() == end - start &&
      std::equal(run.members.begin(), run.members.end(), order_.begin() + long(start),
                 [&](std::uint64_t bits, const auto& entry) { return bits == facts_[entry.second].bits; });
  auto sameTransform = [&](size_t a, size_t b) { return pieces[a].modelView == pieces[b].modelView; };
  if (known) {
    bool held = true;
    for (size_t k = 0; k < run.inside.size() && held; ++k) {
      if (run.inside[k] < 0) continue;
      const size_t inner = order_[start + k].second, outer = order_[start + size_t(run.inside[k])].second;
      held = sameTransform(inner, outer);  // a hash alike by chance: worked out again below
      if (held) hidden_[inner] = 1;
    }
    if (held) return;
    for (size_t k = start; k < end; ++k) hidden_[order_[k].second] = 0;
  }
  run.members.clear();
  run.inside.assign(end - start, -1);
  for (size_t k = start; k < end; ++k) run.members.push_back(facts_[order_[k].second].bits);
  // A piece inside a hidden one is inside what that one is inside: the outer ones need no asking.
  for (size_t i = end; i-- > start;) {
    const size_t inner = order_[i].second;
    for (size_t j = start; j < end; ++j) {
      const size_t outer = order_[j].second;
      if (j == i || hidden_[outer] || !sameTransform(inner, outer)) continue;
      if (insideCached(inner, outer)) {
        hidden_[inner] = 1;
        run.inside[i - start] = int(j - start);
        break;
      }
    }
  }
}

glm::vec2 HiddenPieces::toCells(glm::vec3 eye) const {
  const glm::vec4 clip = projection_ * glm::vec4(eye, 1.0f);
  return (glm::vec2(clip) / clip.w + 1.0f) * toCells_;
}

void HiddenPieces::Outline::prepare() {
  left.clear();
  right.clear();
  if (corners.empty()) {
    low = std::min(a.y, b.y) - radius;
    high = std::max(a.y, b.y) + radius;
    return;
  }
  // A convex polygon's sides, as two chains from its lowest corner to its highest: counter-clockwise
  // runs up the right side, clockwise up the left.
  size_t lowest = 0, highest = 0;
  for (size_t k = 1; k < corners.size(); ++k) {
    if (corners[k].y < corners[lowest].y) lowest = k;
    if (corners[k].y > corners[highest].y) highest = k;
  }
  const size_t n = corners.size();
  for (size_t k = lowest;; k = (k + 1) % n) {
    right.push_back(corners[k]);
    if (k == highest) break;
  }
  for (size_t k = lowest;; k = (k + n - 1) % n) {
    left.push_back(corners[k]);
    if (k == highest) break;
  }
  low = corners[lowest].y;
  high = corners[highest].y;
}

glm::vec2 HiddenPieces::Outline::span(float y) const {
  // A stadium: the discs at its ends and the band between them.
  glm::vec2 across{kFar, -kFar};
  for (const glm::vec2& c : {a, b}) {
    const float dy = y - c.y;
    if (std::abs(dy) > radius) continue;
    const float half = std::sqrt(radius * radius - dy * dy);
    across = {std::min(across.x, c.x - half), std::max(across.y, c.x + half)};
  }
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  if (!(length > 1e-6f)) return across;
  const glm::vec2 side = glm::vec2(-along.y, along.x) * (radius / length);
  for (const glm::vec2& p : {a + side, a - side}) {
    const glm::vec2 q = p + along;
    if (std::min(p.y, q.y) > y || std::max(p.y, q.y) < y) continue;
    const float x = p.y == q.y ? p.x : p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
    across = {std::min(across.x, x), std::max(across.y, x)};
  }
  return across;
}

// Where a chain crosses height y, from its edge `at` on (moved up to the edge that holds y). On a flat
// edge, its outer end: the outline there is the whole edge.
float HiddenPieces::Outline::along(const std::vector<glm::vec2>& chain, size_t& at, float y, bool rightSide) {
  while (at + 2 < chain.size() && chain[at + 1].y < y) ++at;
  if (chain.size() == 1) return chain[0].x;
  const glm::vec2 p = chain[at], q = chain[at + 1];
  if (q.y <= p.y) return rightSide ? std::max(p.x, q.x) : std::min(p.x, q.x);
  return p.x + (q.x - p.x) * (std::clamp(y, p.y, q.y) - p.y) / (q.y - p.y);
}

HiddenPieces::Outline::Band HiddenPieces::Outline::band(float y0, float y1, Cursor& cursor) const {
  // Rows are asked for upwards: the last one's top is this one's bottom.
  const bool again = cursor.y == y0;
  Band band;
  if (corners.empty()) {
    const glm::vec2 bottom = again ? cursor.span : span(y0), top = span(y1);
    cursor.y = y1;
    cursor.span = top;
    band.inner = {std::max(bottom.x, top.x), std::min(bottom.y, top.y)};
    band.outer = {std::min(bottom.x, top.x), std::max(bottom.y, top.y)};
    // A stadium's sides bulge out farthest at its ends' centre heights.
    for (const glm::vec2& c : {a, b}) {
      if (c.y <= y0 || c.y >= y1) continue;
      const glm::vec2 there = span(c.y);
      band.outer = {std::min(band.outer.x, there.x), std::max(band.outer.y, there.y)};
    }
    return band;
  }
  // A convex polygon's sides bulge out farthest at a corner, never between.
  const glm::vec2 bottom =
      again ? cursor.span
            : glm::vec2(along(left, cursor.left, y0, false), along(right, cursor.right, y0, true));
  band.outer = bottom;
  for (size_t k = cursor.left + 1; k < left.size() && left[k].y < y1; ++k)
    band.outer.x = std::min(band.outer.x, left[k].x);
  for (size_t k = cursor.right + 1; k < right.size() && right[k].y < y1; ++k)
    band.outer.y = std::max(band.outer.y, right[k].x);
  const glm::vec2 top{along(left, cursor.left, y1, false), along(right, cursor.right, y1, true)};
  cursor.y = y1;
  cursor.span = top;
  band.inner = {std::max(bottom.x, top.x), std::min(bottom.y, top.y)};
  band.outer = {std::min(band.outer.x, top.x), std::max(band.outer.y, top.y)};
  return band;
}

void HiddenPieces::hullOf(std::vector<glm::vec2>& points) {
  // Andrew's monotone chain, counter-clockwise.
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  hull_.clear();
  auto turnsLeft = [&](glm::vec2 p) {
    const glm::vec2 a = hull_[hull_.size() - 2], b = hull_.back();
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0.0f;
  };
  for (int pass = 0; pass < 2; ++pass) {
    const size_t floor = hull_.size();
    for (size_t k = 0; k < points.size(); ++k) {
      const glm::vec2 p = pass == 0 ? points[k] : points[points.size() - 1 - k];
      while (hull_.size() >= floor + 2 && !turnsLeft(p)) hull_.pop_back();
      hull_.push_back(p);
    }
    hull_.pop_back();
  }
  points.swap(hull_);
}

glm::vec3 HiddenPieces::Facts::corner(int k) const {
  return centre + columns[0] * (k & 1 ? half.x : -half.x) + columns[1] * (k & 2 ? half.y : -half.y) +
         columns[2] * (k & 4 ? half.z : -half.z);
}

bool HiddenPieces::within(size_t index, Outline& out) {
  // What the piece as built surely holds, seen from the eye: the cells inside it are covered, to no
  // farther than `out.depth`. Round shapes as built are polygons of their segments: a cylinder's or
  // cone's holds the circle through the middle of its sides. A sphere's corners lie on the sphere, each
  // point of it within an angle g of one: half a ring's step along the profile and half a segment
  // around the axis give cos g >= cos(ring / 2) + cos(segment / 2) - 1, and no face passes nearer the
  // centre than r cos g, as the point of the sphere straight above a face has a corner that close. A
  // capsule as built holds a sphere as built anywhere along its straight part.
  const Piece& piece = (*pieces_)[index];
  const Facts& facts = facts_[index];
  const MeshShape& s = *piece.shape;
  const int segments = std::max(3, piece.segments);
  const float around = glm::pi<float>() / float(segments);
  const float r = std::abs(s.radius), halfHeight = std::abs(s.height) / 2.0f;
  // A piece only a few cells thick covers few of them whole: not worth the work.
  auto tooThin = [&](float thickness) {
    return thickness * fewestCellsPerTangent_ / (facts.centre.z * -1.0f + facts.reach) < 2.0f;
  };
  // Along a ray through the outline the piece shows in front of what it holds: no farther from the
  // eye than the farthest of the points or ball centres that make it, nor deeper than their deepest.
  float distance = 0.0f, depth = 0.0f;
  auto add = [&](glm::vec3 eye) {
    if (-eye.z <= nearZ_ || -eye.z >= farZ_) return false;  // drawn whole
    out.corners.push_back(toCells(eye));
    distance = std::max(distance, glm::length(eye));
    depth = std::max(depth, -eye.z);
    return true;
  };
  out.corners.clear();
  switch (s.kind) {
    case Kind::Sphere:
    case Kind::Capsule: {
      const int halfRings = std::max(1, std::max(2, segments / 2) / 2);
      const float held = std::cos(glm::half_pi<float>() / float(halfRings) / 2.0f) + std::cos(around) - 1.0f;
      const float ball = r * held * facts.stretch.least;
      if (!(held > 0.0f) || tooThin(ball)) return false;
      const float straight = s.kind == Kind::Capsule ? std::max(0.0f, halfHeight - r) : 0.0f;
      // Seen from the eye a ball spans an angle of asin(radius / distance) around its centre, no less
      // than radius / distance. The projection onto the screen stretches angles, never shrinks them:
      // every point of the screen that near its centre's image, times the cells per unit of tangent,
      // looks through the ball.
      out.radius = kFar;
      for (int end = 0; end < 2; ++end) {
        const glm::vec3 centre = facts.centre + facts.columns[1] * (end == 0 ? -straight : straight);
        const float d = glm::length(centre);
        if (-centre.z - ball <= nearZ_ || -centre.z + ball >= farZ_) return false;
        (end == 0 ? out.a : out.b) = toCells(centre);
        out.radius = std::min(out.radius, fewestCellsPerTangent_ * ball / d);
        distance = std::max(distance, d);
        depth = std::max(depth, -centre.z + ball);
      }
      break;
    }
    case Kind::Cylinder:
    case Kind::Cone: {
      // Corners on those circles at each end (the cone's tip is a corner of its own): four on each,
      // towards the eye and across, where its outline reaches farthest.
      const float inner = r * std::cos(around);
      if (tooThin(std::min(inner, halfHeight) * facts.stretch.least)) return false;
      glm::vec2 towards{glm::dot(-facts.centre, facts.columns[0]), glm::dot(-facts.centre, facts.columns[2])};
      const float length = glm::length(towards);
      towards = length > 1e-12f ? towards / length : glm::vec2(1.0f, 0.0f);
      for (const glm::vec2 turn :
           {towards, -towards, glm::vec2(-towards.y, towards.x), glm::vec2(towards.y, -towards.x)}) {
        const glm::vec3 rim = facts.columns[0] * (inner * turn.x) + facts.columns[2] * (inner * turn.y);
        if (!add(facts.centre + rim - facts.columns[1] * halfHeight)) return false;
        if (s.kind == Kind::Cylinder && !add(facts.centre + rim + facts.columns[1] * halfHeight))
          return false;
      }
      if (s.kind == Kind::Cone && !add(facts.centre + facts.columns[1] * halfHeight)) return false;
      hullOf(out.corners);
      break;
    }
    case Kind::Box:
      if (tooThin(std::min({facts.half.x, facts.half.y, facts.half.z}) * facts.stretch.least)) return false;
      for (int k = 0; k < 8; ++k)
        if (!add(facts.corner(k))) return false;
      hullOf(out.corners);
      break;
    case Kind::Torus:
    case Kind::Quad:
      return false;
  }
  if (s.kind != Kind::Sphere && s.kind != Kind::Capsule && out.corners.size() < 3) return false;
  out.depth = std::min(distance, depth);
  out.prepare();
  return true;
}

bool HiddenPieces::around(size_t index, Outline& out) {
  // What the piece as built never reaches past, seen from the eye, and no nearer than its box's
  // nearest point.
  const Piece& piece = (*pieces_)[index];
  const Facts& facts = facts_[index];
  const MeshShape& s = *piece.shape;
  out.corners.clear();
  out.depth = facts.nearest;
  if (!(facts.nearest > 1e-6f)) return false;  // it may reach the eye's plane
  if (s.kind == Kind::Sphere || s.kind == Kind::Capsule) {
    // A ball's image reaches farthest from its centre's away from the view's axis: from the tangent
    // of the centre's angle off the axis to that of its far edge. A capsule lies within the balls at
    // its ends and what joins them.
    const float ball = std::abs(s.radius) * facts.stretch.most;
    const float straight =
        s.kind == Kind::Capsule ? std::max(0.0f, std::abs(s.height) / 2.0f - std::abs(s.radius)) : 0.0f;
    out.radius = 0.0f;
    for (int end = 0; end < 2; ++end) {
      const glm::vec3 centre = facts.centre + facts.columns[1] * (end == 0 ? -straight : straight);
      const float d2 = glm::dot(centre, centre), rim = d2 - ball * ball;
      if (!(rim > 0.0f && -centre.z > 0.0f)) return false;
      const float off = std::hypot(centre.x, centre.y) / -centre.z, spread = ball / std::sqrt(rim);
      const float turned = 1.0f - off * spread;  // tan(a + b) = (tan a + tan b) / (1 - tan a tan b)
      if (!(turned > 0.1f)) return false;        // too near the eye's plane to bound
      (end == 0 ? out.a : out.b) = toCells(centre);
      out.radius = std::max(out.radius, mostCellsPerTangent_ * ((off + spread) / turned - off));
    }
  } else {
    // The hull of its box's corners; for one a few cells across, the rectangle around them will do.
    glm::vec2 low{kFar}, high{-kFar};
    for (int k = 0; k < 8; ++k) {
      const glm::vec2 p = toCells(facts.corner(k));
      out.corners.push_back(p);
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    if (glm::all(glm::lessThan(high - low, glm::vec2(3.0f)))) {
      out.corners = {low, {high.x, low.y}, high, {low.x, high.y}};
    } else {
      hullOf(out.corners);
    }
    if (out.corners.size() < 3) return false;
  }
  out.prepare();
  return true;
}

void HiddenPieces::cover(const Outline& outline) {
  // A row of cells lies within a convex outline where both its edges do: it is widest between the
  // two, never narrower.
  const int firstRow = std::max(0, cellUp(outline.low));
  const int lastRow = std::min(kRows, cellDown(outline.high)) - 1;
  Outline::Cursor cursor;
  for (int row = firstRow; row <= lastRow; ++row) {
    const glm::vec2 inner = outline.band(float(row), float(row + 1), cursor).inner;
    const int first = std::max(0, cellUp(inner.x));
    const int last = std::min(columns_, cellDown(inner.y)) - 1;
    std::uint32_t* cells = cover_.data() + size_t(row) * size_t(columns_);
    const std::uint32_t depth = depthBits(outline.depth);
    for (int column = first; column <= last; ++column) cells[column] = std::min(cells[column], depth);
  }
}

bool HiddenPieces::covered(const Outline& outline, float margin) const {
  // Every cell the outline touches must be covered nearer than it; outside the viewport nothing shows,
  // so only the cells within it count.
  const int firstRow = std::max(0, cellDown(outline.low - margin));
  const int lastRow = std::min(kRows - 1, cellDown(outline.high + margin));
  Outline::Cursor cursor;
  for (int row = firstRow; row <= lastRow; ++row) {
    const float bottom = std::clamp(float(row), outline.low, outline.high);
    const float top = std::clamp(float(row + 1), outline.low, outline.high);
    const glm::vec2 outer = outline.band(bottom, top, cursor).outer;
    const int first = std::max(0, cellDown(outer.x - margin));
    const int last = std::min(columns_ - 1, cellDown(outer.y + margin));
    const std::uint32_t* cells = cover_.data() + size_t(row) * size_t(columns_);
    std::uint32_t farthest = 0;
    for (int column = first; column <= last; ++column) farthest = std::max(farthest, cells[column]);
    if (!(farthest < depthBits(outline.depth))) return false;
  }
  return true;
}

bool HiddenPieces::behind(size_t index) {
  if (!coveredNow(index)) return false;
  // A piece that only just hides comes and goes with every sway, and each time its batch is built
  // again: one hidden the last time stays so while it hides, one more must hide with a cell to spare.
  return (index < wasHidden_.size() && wasHidden_[index]) || covered(outline_, kSpareCells);
}

bool HiddenPieces::coveredNow(size_t index) {
  const Facts& facts = facts_[index];
  // Most pieces that show, show where their middle is: try there first.
  const glm::vec2 middle = toCells(facts.centre);
  const int column = cellDown(middle.x), row = cellDown(middle.y);
  if (column >= 0 && row >= 0 && column < columns_ && row < kRows &&
      !(cover_[size_t(row) * size_t(columns_) + size_t(column)] < depthBits(facts.nearest)))
    return false;
  return around(index, outline_) && covered(outline_, 0.0f);
}

void HiddenPieces::find(const std::vector<Piece>& pieces, const glm::mat4& projection, glm::vec2 viewport) {
  wasHidden_.swap(hidden_);
  if (wasHidden_.size() != pieces.size()) wasHidden_.clear();  // another list: nothing to go by
  hidden_.assign(pieces.size(), 0);
  // What is kept from frame to frame is worked out again now and then, so a long game holds no more of
  // it than a few scenes' worth.
  if (inside_.size() > kKept) inside_.clear();
  if (runs_.size() > kKept) runs_.clear();
  if (pieces.empty() || !(viewport.x > 0.0f && viewport.y > 0.0f) || !finite(projection)) return;
  pieces_ = &pieces;
  facts_.resize(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    facts_[i].half = halfBox(*pieces[i].shape);
    facts_[i].bits = bitsOf(*pieces[i].shape, pieces[i].segments);
  }
  hideInsideOthers();
  // Only a perspective projection (w = -z) is read for the rest.
  if (projection[0][3] != 0.0f || projection[1][3] != 0.0f || projection[2][3] != -1.0f ||
      projection[3][3] != 0.0f)
    return;
  projection_ = projection;
  const float cell = viewport.y / float(kRows);
  columns_ = std::max(1, int(std::ceil(viewport.x / cell)));
  cover_.assign(size_t(columns_) * size_t(kRows), depthBits(kFar));
  toCells_ = viewport / 2.0f / cell;
  const glm::vec2 perTangent{std::abs(projection[0][0]) * toCells_.x,
                             std::abs(projection[1][1]) * toCells_.y};
  fewestCellsPerTangent_ = std::min(perTangent.x, perTangent.y);
  mostCellsPerTangent_ = std::max(perTangent.x, perTangent.y);
  nearZ_ = projection[3][2] / (projection[2][2] - 1.0f);
  farZ_ = projection[3][2] / (projection[2][2] + 1.0f);
  if (!(nearZ_ > 0.0f && farZ_ > nearZ_)) return;

  byDepth_.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    Facts& facts = facts_[i];
    facts.usable = finite(piece.modelView);
    if (!facts.usable || hidden_[i]) continue;
    facts.stretch = stretchOf(glm::mat3(piece.modelView));
    for (int axis = 0; axis < 3; ++axis) facts.columns[size_t(axis)] = glm::vec3(piece.modelView[axis]);
    facts.centre = glm::vec3(piece.modelView * glm::vec4(piece.shape->offset, 1.0f));
    // The box's nearest point: its centre's depth less what each half side reaches towards the eye.
    facts.nearest = -facts.centre.z - std::abs(facts.columns[0].z) * facts.half.x -
                    std::abs(facts.columns[1].z) * facts.half.y - std::abs(facts.columns[2].z) * facts.half.z;
    facts.reach = glm::length(facts.half) * facts.stretch.most;
    byDepth_.push_back({facts.nearest, i});
  }
  // Near to far: whatever hides a piece is nearer than all of it, so it has had its turn. A piece found
  // hidden adds no cover, as what covers it covers whatever it would.
  std::sort(byDepth_.begin(), byDepth_.end());
  for (const auto& [nearest, i] : byDepth_) {
    if (behind(i)) {
      hidden_[i] = 1;
    } else if (within(i, outline_)) {
      cover(outline_);
    }
  }
}

}  // namespace sg
