/*
 * Picks the edge smoothing from the name of the renderer that draws. currentRenderer reads that
 * name from the context, antiAliasingFor sorts it into software or hardware, and nameOf and
 * antiAliasingNamed translate the choice to and from text.
 */
#include "AntiAliasing.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>

namespace sg {
namespace {

std::string lowered(std::string_view text) {
  std::string low(text);
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // char.
  std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return low;
}

#ifdef __EMSCRIPTEN__
// The browser answers for the renderer behind WebGL only once this extension is enabled; where it does
// not offer it, nothing changes.
// clang-format off
EM_JS(void, enableRendererInfo, (), {
  var gl = (typeof GLctx !== 'undefined' && GLctx) || Module['ctx'];
  if (gl) gl.getExtension('WEBGL_debug_renderer_info');
});
// clang-format on
constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
#endif

}  // namespace

const char* nameOf(AntiAliasing aa) {
  switch (aa) {
    case AntiAliasing::Msaa:
      return "msaa";
    case AntiAliasing::Fxaa:
      return "fxaa";
    case AntiAliasing::Off:
      return "off";
  }
  return "off";
}

std::optional<AntiAliasing> antiAliasingNamed(std::string_view name) {
  // Comparing with nameOf keeps one spelling for both directions. Case counts: "MSAA" gives
  // nothing.
  for (AntiAliasing aa : {AntiAliasing::Msaa, AntiAliasing::Fxaa, AntiAliasing::Off})
    if (name == nameOf(aa)) return aa;
  return std::nullopt;
}

bool isSoftwareRenderer(std::string_view renderer) {
  // Searched as a lower-case substring, because drivers put more around the name: "LLVMpipe (256
  // bits)" matches. An empty name matches nothing and so counts as hardware.
  const std::string name = lowered(renderer);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer",
                               "software renderer", "basic render driver"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

AntiAliasing antiAliasingFor(std::string_view renderer) {
  return isSoftwareRenderer(renderer) ? kSoftwareAntiAliasing : AntiAliasing::Msaa;
}

std::string currentRenderer(const GlFunctions& gl) {
#ifdef __EMSCRIPTEN__
  // Has to precede the query below; a null or empty answer falls through to GL_RENDERER.
  enableRendererInfo();
  if (const auto* unmasked = reinterpret_cast<const char*>(gl.GetString(kUnmaskedRenderer));
      unmasked && *unmasked)
    return unmasked;
#endif
  const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  // Building a std::string from a null pointer is undefined, so a failed query becomes an empty
  // name.
  return name ? name : "";
}

}  // namespace sg
