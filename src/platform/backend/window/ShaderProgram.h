#pragma once
// One linked GL program built from GLSL bodies; the version line for ES 3.0 or desktop 3.3 core is put
// in front here, so the same shader text serves both kinds of context.
#include "GlFunctions.h"

namespace sg {

class ShaderProgram {
 public:
  // A vertex shader of one triangle that covers the viewport, made from the vertex index alone (draw
  // three vertices with any vertex array bound), for passes over the whole frame.
  static constexpr const char* kFullScreen = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

  // Throws std::runtime_error with the driver's log when a stage does not compile or link.
  ShaderProgram(const GlFunctions& gl, bool es, const char* vertexBody, const char* fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { gl_.UseProgram(program_); }
  GLint uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }
  // Reads the uniform block `name` from buffer binding point `binding`.
  void bindUniformBlock(const char* name, GLuint binding) const {
    gl_.UniformBlockBinding(program_, gl_.GetUniformBlockIndex(program_, name), binding);
  }

 private:
  GLuint compile(GLenum stage, bool es, const char* body);

  const GlFunctions& gl_;
  GLuint program_ = 0;
};

}  // namespace sg
