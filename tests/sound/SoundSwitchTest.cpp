// Sound switches, the players that follow them, the main camera's ducking and the surviving music object.
#include "gate/SoundCue.h"
#include "platform/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "sound/MusicButton.h"
#include "sound/MusicMaster.h"
#include "sound/SoundManager.h"
#include "sound/VolumeMaster.h"

namespace {

// The tests build small scenes from JSON, step the world, and then read back stored preferences,
// switch states and AudioSource volumes. Preferences are replaced before each test, because a
// switch takes its state from the value stored under its type, and the volumes of that type's
// players follow from it. SetVolume is static and is handed no camera, so the camera tests depend
// on an object tagged MainCamera. The static flag in SoundManager is shared in the same way and
// outlives a scene.
class SoundTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    useFreshPrefs();
  }

  // A switch and two players of each of two types, with a main camera, built from scene data.
  void buildScene() {
    auto t = parse(R"({"objects": [
      {"name": "MusicSwitch", "components": [{"component": "UiRect"}, {"component": "Image", "sprite": "dev/badge"},
        {"component": "MusicButton", "type": "Music", "disActive": ""}]},
      {"name": "SfxSwitch", "components": [{"component": "Image", "sprite": "dev/badge"}, {"component": "MusicButton", "type": "Sfx"}]},
      {"name": "Song", "components": [{"component": "AudioSource"}, {"component": "MusicMaster", "type": "Music", "coof": 0.8}]},
      {"name": "Chime", "components": [{"component": "AudioSource"}, {"component": "MusicMaster", "type": "Sfx", "coof": 0.5}]},
      {"name": "Camera", "tag": "MainCamera", "components": [{"component": "AudioSource"}, {"component": "VolumeMaster"}]}]})");
    world->instantiate(*t);
    // Callers read states and volumes as soon as this returns, so the step belongs here.
    world->step();
  }
  // The results of both lookups are used unchecked, so the path must name an object that has an
  // AudioSource.
  float volume(const char* path) { return world->findByPath(path)->getComponent<sg::AudioSource>()->volume; }
  MusicButton* button(const char* path) { return world->findByPath(path)->getComponent<MusicButton>(); }
};

TEST_F(SoundTest, AFreshStoreMeansEverythingOn) {
  buildScene();
  EXPECT_EQ(sg::Prefs::getInt("Music"), 1);
  EXPECT_EQ(button("MusicSwitch")->state, 1);
  EXPECT_EQ(world->findByPath("MusicSwitch")->getComponent<sg::Image>()->sprite.name, "dev/badge");
  EXPECT_FLOAT_EQ(volume("Song"), 0.8f);
  EXPECT_FLOAT_EQ(volume("Chime"), 0.5f);
  VolumeMaster::SetVolume(0.6f);
  EXPECT_FLOAT_EQ(volume("Camera"), 0.6f);
}

TEST_F(SoundTest, MusicOffSilencesItsPlayersAtOnceAndTheNextDuckingCallOnly) {
  buildScene();
  VolumeMaster::SetVolume(1.0f);
  // No step follows before the checks, so the players must be silenced inside this call.
  button("MusicSwitch")->ChangeState();
  EXPECT_EQ(sg::Prefs::getInt("Music"), 0);
  EXPECT_TRUE(world->findByPath("MusicSwitch")->getComponent<sg::Image>()->sprite.empty())
      << "the off picture";
  EXPECT_FLOAT_EQ(volume("Song"), 0.0f);
  EXPECT_FLOAT_EQ(volume("Chime"), 0.5f) << "another type is untouched";
  EXPECT_FLOAT_EQ(volume("Camera"), 1.0f) << "the camera follows at its next call";
  // The same argument gave 1 before the switch went off and gives 0 now.
  VolumeMaster::SetVolume(1.0f);
  EXPECT_FLOAT_EQ(volume("Camera"), 0.0f);
}

TEST_F(SoundTest, AStoredSwitchIsAppliedAndNormalisedWhenTheSwitchIsCreated) {
  // Both values must be stored before the scene is built, since the switches read them on
  // creation.
  sg::Prefs::setInt("Music", 0);
  sg::Prefs::setInt("Sfx", 7);
  buildScene();
  EXPECT_EQ(button("MusicSwitch")->state, 0);
  EXPECT_FLOAT_EQ(volume("Song"), 0.0f);
  // The stored 7 comes back as 1. Used raw as a factor, it would make the chime 7 x 0.5 = 3.5
  // rather than 0.5.
  EXPECT_EQ(sg::Prefs::getInt("Sfx"), 1);
  EXPECT_FLOAT_EQ(volume("Chime"), 0.5f);
}

TEST_F(SoundTest, ACuePlaysEachTimeItsObjectComesIntoView) {
  auto t = parse(R"({"objects": [
      {"name": "Satan", "components": [{"component": "Animator", "parameters": {"View": false}},
        {"component": "AudioSource"}, {"component": "SoundCue", "watch": 0, "parameter": "View"}]},
      {"name": "Popup", "scale": [0, 0, 0], "components": [{"component": "AudioSource"}, {"component": "SoundCue", "watch": 2}]}]})");
  world->instantiate(*t);
  world->step();
  auto* satan = world->findByPath("Satan")->getComponent<sg::AudioSource>();
  auto* popup = world->findByPath("Popup")->getComponent<sg::AudioSource>();
  // The scene data names no clip, so both sources get one here, long enough to be still playing
  // when checked after a step.
  satan->clip.name = popup->clip.name = "cue";
  satan->clip.length = popup->clip.length = 10.0;
  // This step runs with both objects out of view, so that what follows is a change and not the
  // starting state.
  world->step();
  EXPECT_FALSE(satan->isPlaying());
  world->findByPath("Satan")->getComponent<sg::Animator>()->setBool("View", true);
  world->findByPath("Popup")->setLocalScale(glm::vec3(1.0f));
  world->step();
  EXPECT_TRUE(satan->isPlaying());
  EXPECT_TRUE(popup->isPlaying());
  // View stays true here, so a cue that followed the state instead of the change would start again
  // in the next step.
  satan->stop();
  world->step();
  EXPECT_FALSE(satan->isPlaying()) << "only the moment it comes into view plays it";
}

TEST_F(SoundTest, SetVolumeWithoutAMainCameraDoesNothing) {
  VolumeMaster::SetVolume(0.25f);  // no scene at all: must not fail
  SUCCEED();
}

TEST_F(SoundTest, OneSavedMusicObjectSurvivesSceneChangesAndADestroyerRemovesIt) {
  auto music = parse(R"({"objects": [{"name": "Music", "components": [{"component": "AudioSource"},
      {"component": "SoundManager", "save": true}]}]})");
  world->instantiate(*music);
  world->step();
  EXPECT_TRUE(SoundManager::created);
  world->loadSceneNow(100);
  ASSERT_NE(world->findByPath("Music"), nullptr) << "survives the switch";
  world->instantiate(*music);  // the scene opened again brings a second copy
  world->step();
  // The count proves that one copy is gone, not which of the two stayed.
  EXPECT_EQ(world->findComponents<SoundManager>().size(), 1u);

  auto stopper = parse(
      R"({"objects": [{"name": "Stop", "components": [{"component": "SoundManager", "destroy": true}]}]})");
  world->instantiate(*stopper);
  world->step();
  world->step();
  // The stopper carries a SoundManager too, so an empty list means that it has gone along with the
  // music.
  EXPECT_TRUE(world->findComponents<SoundManager>().empty());
  EXPECT_FALSE(SoundManager::created);
}

}  // namespace
