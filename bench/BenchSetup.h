#pragma once
// What the benchmarks that run the game's own scenes set up the same way: the components, the assets
// and a preference store of their own.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/GameComponents.h"
#include "economy/GodHandler.h"
#include "economy/StuffHolder.h"
#include "gate/GameHandler.h"
#include "platform/render/BuiltinComponents.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

namespace bench {

// A world on the assets the build made.
inline sg::WorldConfig assetConfig() {
  sg::WorldConfig config;
  config.assetRoot = SOULGATE_TEST_ASSETS;
  return config;
}

// The same, with every component the game's scenes name registered.
inline sg::WorldConfig gameConfig() {
  sg::registerBuiltinComponents();
  app::registerGameComponents();
  return assetConfig();
}

// A store in the temporary folder, empty while the benchmark runs and removed after it (with its lock),
// so no run sees what an earlier one wrote. Named after the process too: two benchmarks running at once
// on one machine would otherwise share it, and the second could not open a store the first holds.
class TempPrefs {
 public:
  explicit TempPrefs(const std::string& name)
      : file_(std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)) {
    std::filesystem::remove(file_);
    sg::Prefs::open(file_);
  }
  ~TempPrefs() {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
    std::filesystem::remove(file_.string() + ".lock", ignored);
  }
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

 private:
  std::filesystem::path file_;
};

// A player at level 20 who bought all eight room items, item n in variant `variantOf(n)`, and wears the
// last item of every wardrobe category: the most the home scene draws.
inline void furnish(int (*variantOf)(int item)) {
  sg::Prefs::setInt(GameHandler::LEVEL_KEY, 20);
  for (int item = 0; item < 8; ++item) sg::Prefs::setInt(StuffHolder::KeyOf(item), variantOf(item));
  for (int category = 0; category < GodHandler::CATEGORY_COUNT; ++category)
    sg::Prefs::setInt(GodHandler::KeyOf(category), 3);
}

}  // namespace bench
