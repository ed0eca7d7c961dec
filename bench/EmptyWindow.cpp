// The yardstick of start-up: an SDL2 window with an OpenGL ES 3 context that clears, swaps once and
// exits. The cold-start benchmark runs it as a whole process next to the game. It asks for the window the
// game asks for (4x multisampling and a 24-bit depth buffer, without multisampling where none is offered),
// so that the cost of those buffers counts on both sides.
//   soulgate_empty_window [WxH]     the window's size, 540x960 when not given
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>

namespace {

SDL_Window* window = nullptr;

SDL_GLContext open(int width, int height, int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  window = SDL_CreateWindow("empty", 0, 0, width, height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context && window) {
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  return context;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 540, height = 960;
  if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
    std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GLContext context = open(width, height, 4);
  if (!context) context = open(width, height, 0);
  if (!context) return 1;
  auto clearColor = reinterpret_cast<decltype(&glClearColor)>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<decltype(&glClear)>(SDL_GL_GetProcAddress("glClear"));
  auto finish = reinterpret_cast<decltype(&glFinish)>(SDL_GL_GetProcAddress("glFinish"));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  clearColor(0.6f, 0.8f, 0.95f, 1.0f);
  clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  finish();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
