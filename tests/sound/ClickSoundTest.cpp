// The click of every button, in the shipped scenes, pressed with a finger: every button on screen clicks
// once per tap, the click outlives a scene the press leaves, and the effects switch silences it.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/RecordingAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "sound/ClickSound.h"
#include "sound/MusicButton.h"

namespace {

using Store = std::vector<std::pair<std::string, int>>;

// A player past the first level, with the first item of the room and something to spend: no tutorial
// and no rating prompt covers the buttons.
const Store kPlayer = {{"Level", 2}, {"Stuff0", 0}, {"Cash", 500}, {"Stars", 50}};

struct SceneCase {
  const char* name;
  int buildIndex;
  double settleSeconds;  // the gate's intro keeps its buttons off for 3.5 s
  size_t buttons;        // at least this many on screen then
  friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
};

class ClickSoundTest : public sg::testing::EngineTest, public ::testing::WithParamInterface<SceneCase> {
 protected:
  void open(int buildIndex, const Store& store = kPlayer, double settle = 0.5) {
    openScene(buildIndex, store);
    world->setAudio(&audio);
    world->setFrameSeconds(1.0 / 30.0);
    run(settle);
  }
  // The paths of the buttons a finger can press now: shown, pressable and on the screen.
  std::vector<std::string> pressable() {
    std::vector<std::string> paths;
    for (sg::Button* b : world->findComponents<sg::Button>()) {
      const sg::UiRect* rect = b->getComponent<sg::UiRect>();
      if (!b->canBeClicked() || !rect) continue;
      const glm::vec4 r = rect->screenRect(world->screenWidth(), world->screenHeight());
      const glm::vec2 centre{r.x + r.z / 2.0f, r.y + r.w / 2.0f};
      if (r.z > 0 && r.w > 0 && centre.x > 0 && centre.y > 0 && centre.x < world->screenWidth() &&
          centre.y < world->screenHeight())
        paths.push_back(b->gameObject().path());
    }
    return paths;
  }

  sg::testing::RecordingAudio audio;
};

TEST_P(ClickSoundTest, EveryButtonOnScreenClicksOncePerTap) {
  const SceneCase scene = GetParam();
  open(scene.buildIndex, kPlayer, scene.settleSeconds);
  const std::vector<std::string> buttons = pressable();
  ASSERT_GE(buttons.size(), scene.buttons) << scene.name;
  for (const std::string& path : buttons) {
    open(scene.buildIndex, kPlayer, scene.settleSeconds);
    // The press that switches the effects off is silent: see below.
    if (const MusicButton* sw = object(path).getComponent<MusicButton>(); sw && sw->type == "Sound") continue;
    audio.played.clear();
    tapOn(path);
    EXPECT_EQ(audio.heard("click"), 1) << scene.name << ": " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ClickSoundTest,
                         ::testing::Values(SceneCase{"home", 0, 0.5, 5}, SceneCase{"gate", 1, 4.0, 1},
                                           SceneCase{"wardrobe", 2, 0.5, 16},
                                           SceneCase{"decoration", 3, 0.5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

class ClickAcrossScenesTest : public ClickSoundTest {};

TEST_F(ClickAcrossScenesTest, TheClickOfAPressThatLeavesTheSceneIsHeardWholeAndPlaysOnce) {
  open(0);
  tapOn("Canvas/Wardrobe");
  world->step();
  ASSERT_EQ(world->sceneIndex(), 2) << "the wardrobe is open";
  EXPECT_EQ(audio.heard("click"), 1);
  const auto clicks = world->findComponents<ClickSound>();
  ASSERT_EQ(clicks.size(), 1u) << "the home scene's click lives on; the wardrobe's copy went";
  EXPECT_TRUE(clicks.front()->getComponent<sg::AudioSource>()->isPlaying()) << "not cut by the switch";
  audio.played.clear();
  tapOn("Canvas/Home");
  world->step();
  EXPECT_EQ(audio.heard("click"), 1) << "one click per press in the next scene too";
}

TEST_F(ClickAcrossScenesTest, TheSoundSwitchSilencesTheClick) {
  open(0, {{"Level", 2}, {"Stuff0", 0}, {"Sound", 0}});
  tapOn("Canvas/Wardrobe");
  world->step();
  EXPECT_EQ(audio.started("click"), 1);
  EXPECT_EQ(audio.heard("click"), 0) << "switched off before the run";
  tapOn("Canvas/Home");
  world->step();
  audio.played.clear();
  tapOn("Canvas/SoundSwitch");
  EXPECT_EQ(sg::Prefs::getInt("Sound"), 1);
  EXPECT_EQ(audio.heard("click"), 1) << "switching the effects on clicks";
  tapOn("Canvas/SoundSwitch");
  EXPECT_EQ(sg::Prefs::getInt("Sound"), 0);
  EXPECT_EQ(audio.heard("click"), 1) << "switching them off is silent";
}

}  // namespace
