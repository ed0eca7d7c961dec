/*
 * Builds a linked GL program from two shader bodies, choosing the version header for desktop or
 * ES. Compile and link failures throw with the driver's log.
 */
#include "ShaderProgram.h"

#include <stdexcept>
#include <string>

namespace sg {
namespace {

// Positions keep full precision; colours need no more than mediump, which every ES device has.
const char* header(GLenum stage, bool es) {
  // GLSL wants #version ahead of other code, so the header goes in as the first source part and
  // the bodies must not carry their own.
  if (!es) return "#version 330 core\n";
  return stage == GL_VERTEX_SHADER ? "#version 300 es\nprecision highp float;\n"
                                   : "#version 300 es\nprecision mediump float;\n";
}

}  // namespace

ShaderProgram::ShaderProgram(const GlFunctions& gl, bool es, const char* vertexBody, const char* fragmentBody)
    : gl_(gl) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, es, vertexBody);
  GLuint fragment = 0;
  try {
    fragment = compile(GL_FRAGMENT_SHADER, es, fragmentBody);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the vertex shader must be deleted
    // by hand here; the same holds for the program after a failed link.
    gl_.DeleteShader(vertex);
    throw;
  }
  program_ = gl_.CreateProgram();
  gl_.AttachShader(program_, vertex);
  gl_.AttachShader(program_, fragment);
  gl_.LinkProgram(program_);
  // The program keeps the stages it needs; the shader objects can go now.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    // The log is cut to 1023 characters plus the terminating zero.
    char log[1024] = {};
    gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    gl_.DeleteProgram(program_);
    throw std::runtime_error(std::string("A shader program did not link: ") + log);
  }
}

ShaderProgram::~ShaderProgram() { gl_.DeleteProgram(program_); }

GLuint ShaderProgram::compile(GLenum stage, bool es, const char* body) {
  const GLuint shader = gl_.CreateShader(stage);
  const char* parts[] = {header(stage, es), body};
  // Null lengths tell GL that both parts end with a zero.
  gl_.ShaderSource(shader, 2, parts, nullptr);
  gl_.CompileShader(shader);
  GLint compiled = GL_FALSE;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    char log[1024] = {};
    gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    gl_.DeleteShader(shader);
    throw std::runtime_error(std::string("A shader did not compile: ") + log);
  }
  return shader;
}

}  // namespace sg
