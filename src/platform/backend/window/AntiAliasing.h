#pragma once
// How the scene's edges are smoothed, chosen by the renderer the context runs on. A GPU resolves 4x
// multisampling cheaply (a phone's tiled GPU does it on chip), so hardware keeps it. A software
// renderer rasterizes every sample on the processor, which roughly doubles a gate frame: it draws one
// sample a pixel, smoothed afterwards by one cheap full-screen pass only where that pass costs at most
// a tenth of a gate frame (kSoftwareAntiAliasing says which it is, as measured).
#include <optional>
#include <string>
#include <string_view>

#include "GlFunctions.h"

namespace sg {

enum class AntiAliasing {
  Msaa,  // 4x multisampled colour and depth, resolved into the window
  Fxaa,  // single-sampled, then a full-screen pass that blends across the edges it finds
  Off,   // single-sampled
};

// What software renderers draw with. The FXAA pass, on llvmpipe at 540x960, costs about 3 ms of a frame
// and 35 ms of processor time over the driver's threads (1080x1920: 12 ms and 140 ms), more than a
// tenth of a gate frame drawn without it (14 ms, 38 ms of processor time) many times over: none.
constexpr AntiAliasing kSoftwareAntiAliasing = AntiAliasing::Off;

// How the window draws, from the command line.
struct RenderOptions {
  std::optional<AntiAliasing> antiAliasing;  // forced; when not given, chosen by the renderer
  bool showOverdraw = false;                 // the window shows the frames' overdraw as a heat map
};

// The name the command line and the log use: "msaa", "fxaa" or "off".
const char* nameOf(AntiAliasing aa);
// The choice a name gives, or nothing for a name that is none of the three.
std::optional<AntiAliasing> antiAliasingNamed(std::string_view name);

// Whether `renderer` (GL_RENDERER, or in a browser the unmasked renderer where it is given) names a
// renderer that draws on the processor: Mesa's llvmpipe, softpipe and swrast, SwiftShader, and the
// like.
bool isSoftwareRenderer(std::string_view renderer);
// The choice for that renderer: kSoftwareAntiAliasing for a software one, else multisampling.
AntiAliasing antiAliasingFor(std::string_view renderer);

// The renderer the current context draws with, as GL_RENDERER names it; in a browser the unmasked name
// from WEBGL_debug_renderer_info where the browser gives it (GL_RENDERER there names only the browser).
std::string currentRenderer(const GlFunctions& gl);

}  // namespace sg
