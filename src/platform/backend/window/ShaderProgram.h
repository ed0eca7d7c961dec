#pragma once
// One linked GL program built from GLSL bodies; the version line for ES 3.0 or desktop 3.3 core is put
// in front here, so the same shader text serves both kinds of context.
#include "GlFunctions.h"

namespace sg {

class ShaderProgram {
 public:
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
