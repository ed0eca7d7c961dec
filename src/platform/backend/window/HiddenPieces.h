#pragma once
// Finds the opaque pieces of a view that would not show a single pixel, so that the painter can leave
// them out: those wholly outside the viewport, those inside another piece on the same transform (a
// body under its shirt), and those wholly behind nearer pieces (most of a queue of souls behind its
// head). Every test is conservative, on the triangles as they are built: a piece is found hidden only
// when each pixel it could cover is taken by a nearer piece drawn in the same pass, so leaving it out
// changes nothing on screen, and a soul coming out from behind another shows again in the very frame a
// pixel of it would. No GL here, so it is tested alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"

namespace sg {

class HiddenPieces {
 public:
  struct Piece {
    const MeshShape* shape = nullptr;
    glm::mat4 modelView{1.0f};
    int segments = 0;  // what its round shape is built with
  };
  // Rows of the grid that the nearer pieces' cover is kept in, over the viewport's height: the same
  // pieces are found hidden on a viewport of any size.
  static constexpr int kRows = 192;
  // A piece not hidden the last time is found hidden only when it would be with this many cells more
  // around it, so that one that only just hides does not come and go with every sway.
  static constexpr float kSpareCells = 1.0f;

  // Works out hidden() for every piece of `pieces`: opaque, drawn in one pass into one depth buffer
  // through `projection` (a perspective one; with any other only the first two tests are made), on a
  // viewport `viewport` pixels large.
  void find(const std::vector<Piece>& pieces, const glm::mat4& projection, glm::vec2 viewport);
  bool hidden(size_t piece) const { return piece < hidden_.size() && hidden_[piece]; }

  // Whether every point of `inner` as built lies within `outer` as built, both in one space, both
  // with their own segments. Only a convex outer (not a torus or quad) holds anything.
  static bool inside(const MeshShape& inner, const MeshShape& outer);

  // The least and the most a transform stretches any direction (its singular values), each a little
  // beyond to be safe from rounding.
  struct Stretch {
    float least = 0.0f, most = 0.0f;
  };
  static Stretch stretchOf(const glm::mat3& m);

 private:
  // What the grid needs of a piece, worked out once a frame, in eye space.
  struct Facts {
    glm::vec3 half{0.0f};    // of its box, around its offset (in its own space)
    std::uint64_t bits = 0;  // a hash of its shape as built
    bool usable = false;     // its transform is finite
    Stretch stretch;
    std::array<glm::vec3, 3> columns{};  // its own axes, as long as they are stretched
    glm::vec3 centre{0.0f};              // its offset
    float nearest = 0.0f;                // the nearest depth of its box
    float reach = 0.0f;                  // how far its box reaches from its offset
    glm::vec3 corner(int k) const;       // of its box, 0 to 7
  };
  // A convex outline on screen, in cells: the hull of `corners` (counter-clockwise), or when there are
  // none a stadium, the discs of `radius` around `a` and `b` and the band between them (a disc when
  // they are the same).
  struct Outline {
    std::vector<glm::vec2> corners;
    glm::vec2 a{0.0f}, b{0.0f};
    float radius = 0.0f;
    float depth = 0.0f;
    float low = 0.0f, high = 0.0f;       // its lowest and highest point, after prepare()
    std::vector<glm::vec2> left, right;  // its sides, after prepare()
    struct Cursor {
      size_t left = 0, right = 0;  // the edge of each side reached
      float y = -1e30f;            // the last height asked for, and the span there
      glm::vec2 span{0.0f};
    };
    struct Band {
      glm::vec2 inner{0.0f};  // the x it covers all the way from one height to the other
      glm::vec2 outer{0.0f};  // the x it reaches somewhere between them
    };
    void prepare();
    // Between heights y0 and y1 (within low and high), asked for upwards from one cursor.
    Band band(float y0, float y1, Cursor& cursor) const;
    glm::vec2 span(float y) const;  // a stadium's across height y
    static float along(const std::vector<glm::vec2>& chain, size_t& at, float y, bool rightSide);
  };

  void hideInsideOthers();
  void hideInsideOthers(size_t start, size_t end);  // of the run order_[start, end) on one transform
  bool insideCached(size_t innerPiece, size_t outerPiece);
  glm::vec2 toCells(glm::vec3 eye) const;
  void hullOf(std::vector<glm::vec2>& points);  // replaces the points by their convex hull
  // The outline that a piece covers whole, and what it shows there no farther than; false when it has
  // none worth a cell in view.
  bool within(size_t piece, Outline& out);
  // The outline that a piece never reaches past, and what it shows no nearer than; false when it may
  // reach the eye's plane.
  bool around(size_t piece, Outline& out);
  void cover(const Outline& outline);
  bool covered(const Outline& outline, float margin) const;
  bool coveredNow(size_t piece);  // behind the cover, all of it
  bool behind(size_t piece);      // and so left out

  static constexpr size_t kKept = 4096;
  struct Pair {
    MeshShape inner, outer;  // as built
    bool inside = false;
  };

  const std::vector<Piece>* pieces_ = nullptr;  // those of the find() under way
  std::vector<Facts> facts_;
  std::vector<std::pair<float, size_t>> byDepth_;  // pieces by the nearest depth of their box
  std::vector<char> hidden_, wasHidden_;           // by place in the list, this find()'s and the last one's
  std::vector<std::pair<std::uint64_t, size_t>> order_;  // pieces by their transform's hash
  std::unordered_map<std::uint64_t, Pair> inside_;       // by the hash of the two shapes
  // Which piece of a run on one transform lies in which (its place in the run, or -1), by the hash of
  // the run's shapes as built.
  struct Run {
    std::vector<std::uint64_t> members;
    std::vector<int> inside;
  };
  std::unordered_map<std::uint64_t, Run> runs_;
  // The grid: the depth that the nearer pieces' cover reaches no farther than in each cell (infinite
  // where nothing covers the whole cell), row by row from the viewport's bottom, as its bits.
  std::vector<std::uint32_t> cover_;
  int columns_ = 0;
  Outline outline_;
  std::vector<glm::vec2> hull_;
  glm::mat4 projection_{1.0f};
  glm::vec2 toCells_{0.0f};  // from normalised device coordinates (+1) to cells
  // Cells per unit of x / -z or y / -z, the fewer and the more of the two.
  float fewestCellsPerTangent_ = 0.0f, mostCellsPerTangent_ = 0.0f;
  float nearZ_ = 0.0f, farZ_ = 0.0f;
};

}  // namespace sg
