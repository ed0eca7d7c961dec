// Start-up: a player who has not finished level 1 goes straight into the gate, once per run; panels
// toggle with their close buttons.
#include <filesystem>

#include "gate/CloseButton.h"
#include "gate/SceneOpener.h"
#include "platform/EngineFixture.h"
#include "platform/ScratchFolder.h"
#include "platform/store/Prefs.h"

namespace {

// A world over two tiny scenes: 0 holds a SceneOpener, 1 a marker object.
class StartupTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root.write("scenes/build.json", R"({"scenes": {"0": "scenes/home", "1": "scenes/gate"}})");
    root.write("scenes/home.json",
               R"({"objects": [{"name": "Opener", "components": [{"component": "SceneOpener"}]}]})");
    root.write("scenes/gate.json", R"({"objects": [{"name": "Gate"}]})");
    newWorld(root.path());
    sg::Prefs::open(root.path() / "prefs.json");
  }
  // Opens the home scene and runs two frames: its opener's first run, then the switch.
  int startAtHome() {
    world->loadSceneNow(0);
    world->step();
    world->step();
    return world->sceneIndex();
  }
  int storedLevel() {
    sg::Prefs::open(root.path() / "prefs.json");  // what is on disk
    return sg::Prefs::getInt("Level");
  }

  sg::testing::ScratchFolder root{"sg-startup"};
};

TEST_F(StartupTest, AFreshInstallWritesLevelOneSavesAndGoesToTheGate) {
  EXPECT_EQ(startAtHome(), 1);
  EXPECT_TRUE(SceneOpener::done);
  EXPECT_EQ(storedLevel(), 1);
}

TEST_F(StartupTest, TheShortcutIsTakenOncePerRun) {
  sg::Prefs::setInt("Level", 1);
  EXPECT_EQ(startAtHome(), 1);
  EXPECT_EQ(startAtHome(), 0) << "coming back home later in the run stays home";
}

TEST_F(StartupTest, APlayerPastLevelOneStaysHome) {
  sg::Prefs::setInt("Level", 2);
  EXPECT_EQ(startAtHome(), 0);
  EXPECT_FALSE(SceneOpener::done);
  EXPECT_FALSE(world->templates().usedFiles().count(root.path() / "scenes/gate.json"))
      << "nor reads the gate";
}

// The first frame only switches: the gate's file is read while the home scene loads, and nothing else
// of the shortcut happens before that frame.
TEST_F(StartupTest, TheGateIsReadWhileHomeLoadsAndOpenedInTheFirstFrame) {
  world->loadSceneNow(0);
  EXPECT_TRUE(world->templates().usedFiles().count(root.path() / "scenes/gate.json"));
  EXPECT_FALSE(SceneOpener::done);
  EXPECT_FALSE(sg::Prefs::hasKey("Level"));
  world->step();
  EXPECT_EQ(world->sceneIndex(), 1);
}

TEST_F(StartupTest, CloseTogglesThePanelAgainstTheObjectsItReplaces) {
  auto t = parse(R"({"objects": [{"name": "Panel", "active": false}, {"name": "Menu"}, {"name": "Hint"},
      {"name": "Toggle", "components": [{"component": "CloseButton", "active": "Panel", "disable": ["Menu"],
        "alwayseDisableOnShow": ["Hint"]}]}]})");
  world->instantiate(*t);
  auto* toggle = world->findByPath("Toggle")->getComponent<CloseButton>();
  auto shown = [&](const char* path) { return world->findByPath(path)->activeSelf(); };
  toggle->Close();
  EXPECT_TRUE(shown("Panel"));
  EXPECT_FALSE(shown("Menu"));
  EXPECT_FALSE(shown("Hint"));
  toggle->Close();
  EXPECT_FALSE(shown("Panel"));
  EXPECT_TRUE(shown("Menu"));
  EXPECT_FALSE(shown("Hint")) << "stays hidden";
  toggle->OpenOnly();
  EXPECT_TRUE(shown("Panel"));
  EXPECT_FALSE(shown("Menu"));
}

}  // namespace
