#pragma once
// The GL entry points the renderer uses, fetched from the current context. Going through
// SDL_GL_GetProcAddress works the same for an OpenGL ES 3 context and a desktop 3.3 core one, so nothing
// depends on which GL library the program happens to be linked with.
#include <GLES3/gl3.h>

#include <cstddef>

namespace sg {

// clang-format off
#define SG_GL_FUNCTIONS(X)                                                                              \
  X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindBufferBase) X(BindFramebuffer)                   \
  X(BindRenderbuffer) X(BindTexture) X(BindVertexArray) X(BlendFunc) X(BlendFuncSeparate)               \
  X(BlitFramebuffer) X(BufferData) X(BufferSubData) X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(ColorMask)    \
  X(CompileShader) X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteFramebuffers)  \
  X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays)       \
  X(DepthFunc) X(DepthMask) X(Disable) X(DrawArrays) X(Enable) X(EnableVertexAttribArray) X(Finish)     \
  X(Flush) X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(FrontFace) X(GenBuffers)                \
  X(GenFramebuffers) X(GenRenderbuffers) X(GenTextures) X(GenVertexArrays) X(GenerateMipmap)            \
  X(GetError) X(GetFramebufferAttachmentParameteriv) X(GetIntegerv) X(GetProgramInfoLog)                \
  X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetUniformBlockIndex)               \
  X(GetUniformLocation) X(LinkProgram) X(PixelStorei) X(ReadPixels) X(RenderbufferStorageMultisample)   \
  X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Uniform1i)               \
  X(Uniform2fv) X(Uniform3fv) X(Uniform4fv) X(UniformBlockBinding) X(UniformMatrix3fv)                  \
  X(UniformMatrix4fv) X(UseProgram) X(VertexAttribPointer) X(Viewport)
// clang-format on

struct GlFunctions {
#define SG_GL_FIELD(name) decltype(&gl##name) name = nullptr;
  SG_GL_FUNCTIONS(SG_GL_FIELD)
#undef SG_GL_FIELD

  // Fetches every entry point from the current context; throws std::runtime_error naming a missing one.
  static GlFunctions load();

  // Enables vertex attribute `index` as `components` floats, `offset` bytes into each `stride`-byte vertex
  // of the bound array buffer.
  void floatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) const;
};

}  // namespace sg
