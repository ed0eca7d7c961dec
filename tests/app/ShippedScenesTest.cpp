// Every scene of the build list loads and plays a few seconds headless without an error in the log,
// for a player in the middle of the game and for one who has bought everything. This is where a
// scene reference that names the wrong object, or a component that throws on real data, shows up.
#include <string>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/scene/Template.h"
#include "platform/store/Prefs.h"

namespace {

// The game's scenes and the development scenes, as the engine lists them.
std::vector<int> shippedScenes() {
  std::vector<int> indices;
  for (const auto& [index, path] : sg::TemplateCache(SOULGATE_TEST_ASSETS).sceneList())
    indices.push_back(index);
  return indices;
}

struct Store {
  const char* name;
  std::vector<std::pair<std::string, int>> keys;
};

const Store kStores[] = {
    {"mid-game", {{"Level", 3}, {"Cash", 150}, {"Stars", 20}, {"Stuff0", 1}, {"Prop2", 1}}},
    {"everything bought", {{"Level", 30}, {"Cash", 5000},  {"Stars", 500}, {"Stuff0", 2}, {"Stuff1", 0},
                           {"Stuff2", 1}, {"Stuff3", 2},   {"Stuff4", 0},  {"Stuff5", 1}, {"Stuff6", 2},
                           {"Stuff7", 0}, {"FirstBuy", 1}, {"Prop0", 3},   {"Prop1", 3},  {"Prop2", 2},
                           {"Prop3", 3},  {"Prop03", 1},   {"Prop13", 1},  {"Prop22", 1}, {"Prop33", 1}}},
};

class ShippedScenesTest : public sg::testing::EngineTest {};

TEST_F(ShippedScenesTest, EverySceneRunsWithoutErrors) {
  const std::vector<int> scenes = shippedScenes();
  ASSERT_FALSE(scenes.empty());
  for (const Store& store : kStores) {
    for (int index : scenes) {
      SCOPED_TRACE(std::string(store.name) + ", scene " + std::to_string(index));
      newWorld();
      logs.lines.clear();
      useFreshPrefs();
      for (const auto& [key, value] : store.keys) sg::Prefs::setInt(key, value);
      world->setFrameSeconds(1.0 / 30.0);
      world->loadSceneNow(index);
      for (int frame = 0; frame < 150; ++frame) world->step();
      EXPECT_EQ(world->sceneIndex(), index) << "a scene opened by itself";
      world.reset();  // leaving the scene must not fail either
      for (const auto& line : logs.lines) EXPECT_NE(line.level, sg::log::Level::Error) << line.message;
    }
  }
}

}  // namespace
