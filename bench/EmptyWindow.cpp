// The yardstick of start-up: an SDL2 window with an OpenGL ES 3 context that clears, swaps once and
// exits. The cold-start benchmark runs it as a whole process next to the game. It draws into the buffers
// the game draws into (the window the game opens, single-sampled and without depth, and the renderer's
// colour and depth buffers handed to it as the game does on this renderer: FrameTarget), so that their
// cost counts on both sides.
//   soulgate_empty_window [WxH]     the window's size, 540x960 when not given
#include <SDL.h>

#include <cstdio>
#include <optional>

#include "platform/backend/window/FrameTarget.h"
#include "platform/backend/window/GlFunctions.h"

int main(int argc, char** argv) {
  int width = 540, height = 960;
  if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
    std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("empty", 0, 0, width, height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return 1;
  const sg::GlFunctions gl = sg::GlFunctions::load();
  std::optional<sg::FrameTarget> target(std::in_place, gl, true,
                                        sg::antiAliasingFor(sg::currentRenderer(gl)));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  target->begin({width, height});
  gl.ClearColor(0.6f, 0.8f, 0.95f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  target->resolve();
  SDL_GL_SwapWindow(window);
  gl.Finish();
  target.reset();  // while its context is there
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
