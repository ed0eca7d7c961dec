#include "MeshPainter.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <string>

#include "OverdrawCounter.h"

namespace sg {
namespace {

// The string is cut in two so that the array size in the shader comes from kBatchPieces. The piece
// number arrives as a float, and adding 0.5 before truncating rounds it to the nearest index.
std::string vertexShader() {
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aPiece;
struct Piece {
  mat4 modelView;
  mat4 normal;
  vec4 color;
};
layout(std140) uniform Pieces { Piece uPieces[)" +
         std::to_string(MeshPainter::kBatchPieces) + R"(]; };
uniform mat4 uProjection;
out vec3 vNormal;
flat out vec4 vColor;
void main() {
  int piece = int(aPiece + 0.5);
  vNormal = mat3(uPieces[piece].normal) * aNormal;
  vColor = uPieces[piece].color;
  gl_Position = uProjection * (uPieces[piece].modelView * vec4(aPosition, 1.0));
}
)";
}

// Lighting is in eye space, so whatever the camera looks at is lit from its upper front.
const char* kFragment = R"(
in vec3 vNormal;
flat in vec4 vColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float diffuse = max(dot(n, uLight), 0.0);
  fragColor = vec4(vColor.rgb * (0.35 + 0.65 * diffuse), vColor.a);
}
)";

constexpr GLuint kPiecesBinding = 0;
constexpr GLsizeiptr kBlockBytes = GLsizeiptr(MeshPainter::kBatchPieces) * 144;

// A negative determinant means an odd number of flips: a scale of (-1, 1, 1) gives -1 and mirrors,
// while (-1, -1, 1) gives 1 and is only a half turn.
bool mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }

}  // namespace

MeshPainter::MeshPainter(const GlFunctions& gl, bool es, RenderStats& stats)
    : gl_(gl),
      es_(es),
      stats_(stats),
      program_(gl, es, vertexShader().c_str(), kFragment),
      cache_(gl),
      projection_(program_.uniform("uProjection")),
      light_(program_.uniform("uLight")) {
  static_assert(sizeof(PieceUniforms) == 144, "the uniform block's layout");
  program_.bindUniformBlock("Pieces", kPiecesBinding);
  // The light never moves: set once, as the program keeps it.
  program_.use();
  const glm::vec3 towardsLight = glm::normalize(glm::vec3(0.3f, 0.7f, 0.65f));
  gl_.Uniform3fv(light_, 1, glm::value_ptr(towardsLight));
  gl_.GenBuffers(1, &single_);
  gl_.BindBuffer(GL_UNIFORM_BUFFER, single_);
  // A bound block must be backed whole, however few pieces it holds (WebGL checks).
  gl_.BufferData(GL_UNIFORM_BUFFER, kBlockBytes, nullptr, GL_DYNAMIC_DRAW);
}

MeshPainter::~MeshPainter() {
  for (auto& batches : batches_) {
    for (auto& batch : batches) {
      gl_.DeleteBuffers(1, &batch->uniforms);
      gl_.DeleteBuffers(1, &batch->vertices);
      gl_.DeleteVertexArrays(1, &batch->vertexArray);
    }
  }
  gl_.DeleteBuffers(1, &single_);
}

void MeshPainter::setCounting(bool counting) {
  countingOn_ = counting;
  if (!counting || counting_) return;
  counting_ = std::make_unique<ShaderProgram>(gl_, es_, vertexShader().c_str(), OverdrawCounter::kFragment);
  counting_->bindUniformBlock("Pieces", kPiecesBinding);
  countingProjection_ = counting_->uniform("uProjection");
}

void MeshPainter::begin(const glm::mat4& view, const glm::mat4& projection, int viewportHeight) {
  view_ = view;
  projectionMatrix_ = projection;
  pixelsPerUnit_ = projection[1][1] * float(viewportHeight) / 2.0f;
  // A perspective's x scale is its y scale over the aspect.
  viewport_ = {projection[0][0] != 0.0f ? float(viewportHeight) * projection[1][1] / projection[0][0] : 0.0f,
               float(viewportHeight)};
  outline_ = MeshBuilder::kOutlinePixels * std::max(1.0f, float(viewportHeight) / kOutlineHeight);
  if (countingOn_) {
    counting_->use();
    gl_.UniformMatrix4fv(countingProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    return;
  }
  program_.use();
  gl_.UniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
}

// The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2 halves
// a normal's x. Lengths change on the way, which the fragment shader's normalize makes good.
MeshPainter::PieceUniforms MeshPainter::uniformsOf(const DrawMesh& mesh) const {
  const glm::mat4 modelView = view_ * mesh.model;
  return {modelView, glm::mat4(glm::inverseTranspose(glm::mat3(modelView))), mesh.color};
}

int MeshPainter::segmentsOf(const DrawMesh& mesh, const glm::mat4& modelView) const {
  return MeshBuilder::segmentsOnScreen(mesh.shape, modelView, pixelsPerUnit_, outline_, mesh.outline);
}

void MeshPainter::drawOpaque(const std::vector<DrawMesh>& meshes, Layers layers) {
  auto& batches = batches_[int(layers)];
  gl_.Enable(GL_CULL_FACE);
  // A mirroring view turns every piece's winding around; pieces that mirror themselves are stored turned.
  gl_.FrontFace(mirrors(view_) ? GL_CW : GL_CCW);
  allKeys_.clear();
  allUniforms_.clear();
  pieces_.clear();
  for (const DrawMesh& mesh : meshes) {
    if (mesh.color.a < 1.0f || !drawn(layers, mesh.backdrop)) continue;
    const PieceUniforms& uniforms = allUniforms_.emplace_back(uniformsOf(mesh));
    const int segments = segmentsOf(mesh, uniforms.modelView);
    allKeys_.push_back({&mesh.shape, mirrors(mesh.model), segments});
    pieces_.push_back({&mesh.shape, uniforms.modelView, segments});
  }
  HiddenPieces& hidden = hidden_[int(layers)];
  hidden.find(pieces_, projectionMatrix_, viewport_);
  // Each batch takes its own run of the pass's pieces and draws those of them that show: a piece that
  // comes out from behind another rebuilds its batch alone, not every batch after it.
  for (size_t first = 0; first < pieces_.size(); first += size_t(kBatchPieces)) {
    keys_.clear();
    uniforms_.clear();
    for (size_t i = first; i < std::min(pieces_.size(), first + size_t(kBatchPieces)); ++i) {
      if (hidden.hidden(i)) {
        stats_.piecesHidden += 1;
        continue;
      }
      uniforms_.push_back(allUniforms_[i]);
      keys_.push_back(allKeys_[i]);
    }
    if (!keys_.empty()) drawBatch(batches, first / size_t(kBatchPieces));
  }
}

void MeshPainter::drawBatch(std::vector<std::unique_ptr<Batch>>& batches, size_t index) {
  while (index >= batches.size()) {
    auto batch = std::make_unique<Batch>();
    gl_.GenVertexArrays(1, &batch->vertexArray);
    gl_.GenBuffers(1, &batch->vertices);
    gl_.GenBuffers(1, &batch->uniforms);
    gl_.BindBuffer(GL_UNIFORM_BUFFER, batch->uniforms);
    gl_.BufferData(GL_UNIFORM_BUFFER, kBlockBytes, nullptr, GL_DYNAMIC_DRAW);
    batches.push_back(std::move(batch));
  }
  Batch& batch = *batches[index];
  if (!std::equal(batch.pieces.begin(), batch.pieces.end(), keys_.begin(), keys_.end())) {
    rebuild(batch);
    stats_.batchesRebuilt += 1;
  }
  // Binding the block's point binds the generic uniform buffer too, which the upload writes.
  gl_.BindBufferBase(GL_UNIFORM_BUFFER, kPiecesBinding, batch.uniforms);
  gl_.BufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(uniforms_.size() * sizeof(PieceUniforms)),
                    uniforms_.data());
  gl_.BindVertexArray(batch.vertexArray);
  gl_.DrawArrays(GL_TRIANGLES, 0, batch.vertexCount);
  stats_.drawCalls += 1;
  stats_.triangles += batch.vertexCount / 3;
}

void MeshPainter::rebuild(Batch& batch) {
  batch.pieces.clear();
  building_.clear();
  for (size_t piece = 0; piece < keys_.size(); ++piece) {
    const PieceKey& key = keys_[piece];
    // The shape is copied by value, because the key's pointer will not outlast the caller's list
    // while this record is compared on later calls.
    batch.pieces.push_back({*key.shape, key.mirrored, key.segments});
    const std::vector<MeshVertex>& vertices = shapeVertices(*key.shape, key.segments);
    const size_t first = building_.size();
    for (const MeshVertex& v : vertices) building_.push_back({v.position, v.normal, float(piece)});
    // A quad shows from both sides: its back is a second copy, wound the other way, facing away.
    if (key.shape->kind == MeshShape::Kind::Quad) {
      for (size_t i = 0; i < vertices.size(); i += 3) {
        for (size_t k : {i, i + 2, i + 1})
          building_.push_back({vertices[k].position, -vertices[k].normal, float(piece)});
      }
    }
    // Swapping two corners turns (a, b, c) into (a, c, b). Starting at `first` covers this piece
    // alone, including a quad's back copy.
    if (key.mirrored) {
      for (size_t i = first; i + 2 < building_.size(); i += 3) std::swap(building_[i + 1], building_[i + 2]);
    }
  }
  batch.vertexCount = GLsizei(building_.size());
  gl_.BindVertexArray(batch.vertexArray);
  gl_.BindBuffer(GL_ARRAY_BUFFER, batch.vertices);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(building_.size() * sizeof(BatchVertex)), building_.data(),
                 GL_STATIC_DRAW);
  gl_.floatAttribute(0, 3, sizeof(BatchVertex), offsetof(BatchVertex, position));
  gl_.floatAttribute(1, 3, sizeof(BatchVertex), offsetof(BatchVertex, normal));
  gl_.floatAttribute(2, 1, sizeof(BatchVertex), offsetof(BatchVertex, piece));
  // Unbinding keeps later attribute calls from changing this batch's vertex array.
  gl_.BindVertexArray(0);
}

void MeshPainter::setDetailed(const MeshShape& shape, int segments) {
  // The draw list leaves bones out of its shapes, so this copy has no name to allocate for.
  detailed_ = shape;
  detailed_.segments = segments;
}

// Built vertices are kept per shape and segment count, so a rebuild only copies pieces seen
// before. The reference stays valid as the map grows, though detailed_ is overwritten by the next
// call.
const std::vector<MeshVertex>& MeshPainter::shapeVertices(const MeshShape& shape, int segments) {
  setDetailed(shape, segments);
  auto found = shapes_.find(detailed_);
  if (found == shapes_.end()) found = shapes_.emplace(detailed_, MeshBuilder::build(detailed_)).first;
  return found->second;
}

void MeshPainter::draw(const DrawMesh& mesh) {
  const PieceUniforms uniforms = uniformsOf(mesh);
  setDetailed(mesh.shape, segmentsOf(mesh, uniforms.modelView));
  const GpuMesh& gpu = cache_.get(detailed_);
  gl_.BindBufferBase(GL_UNIFORM_BUFFER, kPiecesBinding, single_);
  gl_.BufferSubData(GL_UNIFORM_BUFFER, 0, sizeof uniforms, &uniforms);
  if (mesh.shape.kind == MeshShape::Kind::Quad) {
    gl_.Disable(GL_CULL_FACE);
  } else {
    gl_.Enable(GL_CULL_FACE);
  }
  // A mirroring transform (in the model or the view) turns the winding around; the front stays the side
  // the normals point to.
  gl_.FrontFace(mirrors(uniforms.modelView) ? GL_CW : GL_CCW);
  // The cache's meshes have no piece attribute: it reads as 0, the block's only piece.
  gl_.BindVertexArray(gpu.vertexArray);
  gl_.DrawArrays(GL_TRIANGLES, 0, gpu.vertexCount);
  stats_.drawCalls += 1;
  stats_.triangles += gpu.vertexCount / 3;
}

}  // namespace sg
