/*
 * Fills the table by expanding one macro over the entry-point list, stopping at the first name
 * that resolves to null.
 */
#include "GlFunctions.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace sg {

GlFunctions GlFunctions::load() {
  GlFunctions gl;
#define SG_GL_LOAD(name)                                                            \
  gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!gl.name) throw std::runtime_error("The GL context has no gl" #name);
  SG_GL_FUNCTIONS(SG_GL_LOAD)
#undef SG_GL_LOAD
  return gl;
}

void GlFunctions::floatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) const {
  EnableVertexAttribArray(index);
  // With an array buffer bound, GL reads this pointer argument as a byte offset.
  VertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace sg
