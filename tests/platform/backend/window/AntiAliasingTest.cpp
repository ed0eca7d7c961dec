#include <gtest/gtest.h>

#include <string>

#include "platform/backend/window/AntiAliasing.h"

namespace sg {
namespace {

// What GL_RENDERER (or a browser's unmasked renderer) reads on the machines the game meets, and what
// each gets: a GPU keeps multisampling, a renderer on the processor the software choice.
TEST(AntiAliasing, FollowsTheRendererItIsChosenFor) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"ANGLE (Google, SwiftShader Device (LLVM 10.0.0) (0x0000C0DE), SwiftShader driver-5.0.0)", true},
      {"Microsoft Basic Render Driver", true},
      {"Mali-G78", false},
      {"Adreno (TM) 660", false},
      {"PowerVR Rogue GE8320", false},
      {"Apple GPU", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"ANGLE (NVIDIA, NVIDIA GeForce GTX 1050 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
      // A browser that hides the renderer names only itself: taken for a GPU, as most phones have one.
      {"WebKit WebGL", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
    EXPECT_EQ(antiAliasingFor(c.renderer), c.software ? kSoftwareAntiAliasing : AntiAliasing::Msaa)
        << c.renderer;
  }
}

TEST(AntiAliasing, NamesReadBackAndNothingElseIsOne) {
  for (AntiAliasing aa : {AntiAliasing::Msaa, AntiAliasing::Fxaa, AntiAliasing::Off})
    EXPECT_EQ(antiAliasingNamed(nameOf(aa)), aa) << nameOf(aa);
  for (const char* bad : {"", "MSAA", "4x", "none", "msaa "}) EXPECT_FALSE(antiAliasingNamed(bad)) << bad;
}

}  // namespace
}  // namespace sg
