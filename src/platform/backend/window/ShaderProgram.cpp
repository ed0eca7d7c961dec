#include "ShaderProgram.h"

#include <stdexcept>
#include <string>

namespace sg {
namespace {

// Positions keep full precision; colours need no more than mediump, which every ES device has.
const char* header(GLenum stage, bool es) {
  if (!es) return "#version 330 core\n";
  return stage == GL_VERTEX_SHADER ? "#version 300 es\nprecision highp float;\n"
                                   : "#version 300 es\nprecision mediump float;\n";
}

// Shaders and programs report how a step went the same way: when `status` is not GL_TRUE, `object` is
// deleted and the error carries the driver's log.
void check(GLuint object, GLenum status, decltype(&glGetShaderiv) getStatus,
           decltype(&glGetShaderInfoLog) getLog, decltype(&glDeleteShader) remove, const char* failure) {
  GLint done = GL_FALSE;
  getStatus(object, status, &done);
  if (done == GL_TRUE) return;
  char log[1024] = {};
  getLog(object, sizeof log, nullptr, log);
  remove(object);
  throw std::runtime_error(std::string(failure) + log);
}

}  // namespace

ShaderProgram::ShaderProgram(const GlFunctions& gl, bool es, const char* vertexBody, const char* fragmentBody)
    : gl_(gl) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, es, vertexBody);
  GLuint fragment = 0;
  try {
    fragment = compile(GL_FRAGMENT_SHADER, es, fragmentBody);
  } catch (...) {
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
  check(program_, GL_LINK_STATUS, gl_.GetProgramiv, gl_.GetProgramInfoLog, gl_.DeleteProgram,
        "A shader program did not link: ");
}

ShaderProgram::~ShaderProgram() { gl_.DeleteProgram(program_); }

GLuint ShaderProgram::compile(GLenum stage, bool es, const char* body) {
  const GLuint shader = gl_.CreateShader(stage);
  const char* parts[] = {header(stage, es), body};
  gl_.ShaderSource(shader, 2, parts, nullptr);
  gl_.CompileShader(shader);
  check(shader, GL_COMPILE_STATUS, gl_.GetShaderiv, gl_.GetShaderInfoLog, gl_.DeleteShader,
        "A shader did not compile: ");
  return shader;
}

}  // namespace sg
