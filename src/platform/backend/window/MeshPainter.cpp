#include "MeshPainter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

namespace sg {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Lighting is in eye space, so whatever the camera looks at is lit from its upper front.
const char* kFragment = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float diffuse = max(dot(n, uLight), 0.0);
  fragColor = vec4(uColor.rgb * (0.35 + 0.65 * diffuse), uColor.a);
}
)";

}  // namespace

MeshPainter::MeshPainter(const GlFunctions& gl, bool es)
    : gl_(gl),
      program_(gl, es, kVertex, kFragment),
      cache_(gl),
      mvp_(program_.uniform("uMvp")),
      normalMatrix_(program_.uniform("uNormalMatrix")),
      color_(program_.uniform("uColor")),
      light_(program_.uniform("uLight")) {}

void MeshPainter::begin(const glm::mat4& view, const glm::mat4& projection) {
  view_ = view;
  projection_ = projection;
  program_.use();
  const glm::vec3 towardsLight = glm::normalize(glm::vec3(0.3f, 0.7f, 0.65f));
  gl_.Uniform3fv(light_, 1, glm::value_ptr(towardsLight));
}

void MeshPainter::draw(const DrawMesh& mesh) {
  const GpuMesh& gpu = cache_.get(mesh.shape);
  const glm::mat4 modelView = view_ * mesh.model;
  const glm::mat4 mvp = projection_ * modelView;
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(modelView));
  gl_.UniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  gl_.UniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  gl_.Uniform4fv(color_, 1, glm::value_ptr(mesh.color));
  if (mesh.shape.kind == MeshShape::Kind::Quad) {
    gl_.Disable(GL_CULL_FACE);
  } else {
    gl_.Enable(GL_CULL_FACE);
  }
  // A mirroring transform (in the model or the view) turns the winding around; the front stays the side
  // the normals point to.
  gl_.FrontFace(glm::determinant(glm::mat3(modelView)) < 0.0f ? GL_CW : GL_CCW);
  gl_.BindVertexArray(gpu.vertexArray);
  gl_.DrawArrays(GL_TRIANGLES, 0, gpu.vertexCount);
}

}  // namespace sg
