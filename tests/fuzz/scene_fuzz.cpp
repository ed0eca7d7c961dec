// Scene and template files on arbitrary bytes: each is loaded as a template over the game's real assets
// (with the game's components and its real templates to refer to) into a fresh world, which then runs a
// few frames. Loading succeeds or throws SceneError; what the components do with odd values is caught
// by the engine and logged, as in the game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "app/GameComponents.h"
#include "platform/core/Random.h"
#include "platform/render/BuiltinComponents.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    fuzz::quietLog();
    sg::registerBuiltinComponents();
    app::registerGameComponents();
    return true;
  }();
  (void)once;
  sg::WorldConfig config;
  config.assetRoot = SOULGATE_FUZZ_ASSETS;
  auto world = std::make_unique<sg::World>(config);  // puts static state back to launch values
  sg::Random::seed(1);
  sg::Prefs::open(fuzz::scratch() / "prefs.json", app::savedValueFloors());
  try {
    const auto loaded = sg::Template::parseText(std::string_view(reinterpret_cast<const char*>(data), size),
                                                "fuzz.json", world->assetRoot(), world->templates());
    world->instantiate(*loaded);
  } catch (const sg::SceneError&) {
    return 0;
  }
  for (int frame = 0; frame < 4; ++frame) world->step();
  return 0;
}
