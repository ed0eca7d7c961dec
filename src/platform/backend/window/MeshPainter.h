#pragma once
// Draws shape meshes in flat colours, lit by one light from the viewer's upper front plus ambient light.
// Opaque pieces go in batches: a batch's vertex buffer holds up to kBatchPieces pieces, each vertex
// tagged with its piece, and is built again only when the pieces it holds change (a soul comes or goes);
// every frame only the pieces' transforms and colours go to the GPU, as one uniform block, and the whole
// batch is one draw call (the pieces are skinned on the GPU, each by its own matrix).
// Round pieces are built with as few segments as their size on screen needs (MeshBuilder::
// segmentsOnScreen): a soul at the back of the queue, or an eye, costs a fraction of its authored
// triangles, which is most of a frame's cost on a software or low-end GPU. The outline may miss a true
// circle by a pixel of a view kOutlineHeight pixels high, by as many more as a higher view has pixels in
// that: a larger screen draws the same triangles, its facets as small to the eye. Opaque pieces that
// would not show a pixel (HiddenPieces: outside the view, inside another piece, behind nearer ones) are
// left out of the batches.
#include <glm/mat4x4.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "HiddenPieces.h"
#include "MeshBuilder.h"
#include "MeshCache.h"
#include "ShaderProgram.h"
#include "platform/core/Backend.h"

namespace sg {

// Which of a camera's things a pass draws: all of them, those of its backdrop alone (DrawMesh::
// backdrop), or all but those.
enum class Layers { All, Backdrop, Foreground };
inline bool drawn(Layers layers, bool backdrop) {
  return layers == Layers::All || (layers == Layers::Backdrop) == backdrop;
}

class MeshPainter {
 public:
  // Pieces in one draw call: 144 bytes each, within the 16 KB uniform block every ES 3 device has.
  static constexpr int kBatchPieces = 96;
  static constexpr float kOutlineHeight = 960.0f;

  MeshPainter(const GlFunctions& gl, bool es, RenderStats& stats);
  ~MeshPainter();
  MeshPainter(const MeshPainter&) = delete;
  MeshPainter& operator=(const MeshPainter&) = delete;

  // Binds the program for one camera, whose viewport is `viewportHeight` pixels high; call before
  // drawOpaque() or a run of draw().
  void begin(const glm::mat4& view, const glm::mat4& projection, int viewportHeight);
  // Every fully opaque mesh of `meshes` in `layers`, in list order, in as few calls as the batches
  // allow.
  void drawOpaque(const std::vector<DrawMesh>& meshes, Layers layers = Layers::All);
  // One mesh on its own (a see-through one, drawn in depth order between pictures).
  void draw(const DrawMesh& mesh);
  // From the next begin(), each fragment only counts itself (OverdrawCounter), or is lit again.
  void setCounting(bool counting);

 private:
  // The GPU form of a piece's transform and colour, as the uniform block lays it out (std140).
  struct PieceUniforms {
    glm::mat4 modelView;
    glm::mat4 normal;  // inverse transpose of the model-view's 3x3 part, in a mat4 for the layout's sake
    glm::vec4 color;
  };
  // What a batch's vertex buffer was built from: the shape of each piece and whether its transform
  // mirrors it (its triangles are then stored the other way round, so culling keeps working).
  struct PieceKey {
    const MeshShape* shape = nullptr;  // the frame's copy, compared by value
    bool mirrored = false;
    int segments = 0;  // what it is built with, for its size on screen
  };
  struct BuiltPiece {
    MeshShape shape;
    bool mirrored = false;
    int segments = 0;
    bool operator==(const PieceKey& key) const {
      return mirrored == key.mirrored && segments == key.segments && shape == *key.shape;
    }
  };
  struct Batch {
    GLuint vertexArray = 0, vertices = 0, uniforms = 0;
    GLsizei vertexCount = 0;
    std::vector<BuiltPiece> pieces;
  };
  struct BatchVertex {
    glm::vec3 position;
    glm::vec3 normal;
    float piece;
  };

  void drawBatch(std::vector<std::unique_ptr<Batch>>& batches, size_t index);
  void rebuild(Batch& batch);
  const std::vector<MeshVertex>& shapeVertices(const MeshShape& shape, int segments);
  // Fills detailed_ with `shape`'s geometry built with `segments`.
  void setDetailed(const MeshShape& shape, int segments);
  PieceUniforms uniformsOf(const DrawMesh& mesh) const;
  // What a round piece is built with, for its size on screen and its outline's allowance.
  int segmentsOf(const DrawMesh& mesh, const glm::mat4& modelView) const;

  const GlFunctions& gl_;
  bool es_;
  RenderStats& stats_;
  ShaderProgram program_;
  std::unique_ptr<ShaderProgram> counting_;  // made when first asked for
  bool countingOn_ = false;
  MeshCache cache_;
  GLint projection_, light_, countingProjection_ = -1;
  glm::mat4 view_{1.0f}, projectionMatrix_{1.0f};
  glm::vec2 viewport_{0.0f};
  float pixelsPerUnit_ = 0.0f;                   // screen pixels per eye-space unit at distance 1
  float outline_ = MeshBuilder::kOutlinePixels;  // pixels an outline may miss its circle by on this view
  GLuint single_ = 0;                            // the uniform block of a mesh drawn on its own
  // By Layers: a backdrop's pieces keep batches of their own beside the rest of the scene's.
  std::vector<std::unique_ptr<Batch>> batches_[3];
  // A pass's opaque pieces, then those of them that show, cut into batches; kept between frames so
  // their room is reused.
  std::vector<HiddenPieces::Piece> pieces_;
  std::vector<PieceKey> allKeys_, keys_;
  std::vector<PieceUniforms> allUniforms_, uniforms_;
  HiddenPieces hidden_[3];  // by Layers, as each pass's pieces are a list of their own
  std::vector<BatchVertex> building_;
  MeshShape detailed_;  // a piece's shape with its segments for the screen, reused to spare copies
  std::unordered_map<MeshShape, std::vector<MeshVertex>, MeshCache::ShapeHash> shapes_;
};

}  // namespace sg
