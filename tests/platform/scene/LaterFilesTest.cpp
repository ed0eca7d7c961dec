// Files that arrive after start-up (a browser's later downloads): the build's list says which and how
// long a sound is; scenes that name them load meanwhile, the start-up check leaves them out, a music
// loop waits for its file and starts once it is in, and each file is checked as it arrives.
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"
#include "platform/ScratchFolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Backend.h"
#include "platform/scene/Assets.h"
#include "platform/scene/LaterFiles.h"

namespace sg::testing {
namespace {

namespace fs = std::filesystem;

// A folder of assets with a list of later files, cleared again however the test ends.
class LaterFilesTest : public EngineTest {
 protected:
  void TearDown() override {
    LaterFiles::clear();
    EngineTest::TearDown();
  }
  ScratchFolder root{"soulgate-later-files"};
};

// What the audio device was asked to play, by file.
class RecordingAudio final : public AudioOut {
 public:
  void play(unsigned, const fs::path& clip, double, bool, float) override { played.push_back(clip); }
  void stop(unsigned) override {}
  void setVolume(unsigned, float) override {}
  void pauseAll() override {}
  void resumeAll() override {}
  std::vector<fs::path> played;
};

TEST_F(LaterFilesTest, TheListSaysWhatIsComingAndEachFileIsCheckedAsItArrives) {
  root.write(kLaterFilesList, "sprites/ui/rays.png\naudio/music.ogg 22.5\n\nsprites/atlas/home.png\n");
  LaterFiles::load(root.path());
  EXPECT_TRUE(LaterFiles::anyComing());
  EXPECT_TRUE(LaterFiles::coming(root.path() / "sprites/ui/rays.png"));
  EXPECT_FALSE(LaterFiles::coming(root.path() / "sprites/ui/gate.png")) << "not listed: there from the start";
  EXPECT_DOUBLE_EQ(LaterFiles::seconds(root.path() / "audio/music.ogg"), 22.5);

  EXPECT_NE(LaterFiles::arrived("sprites/ui/rays.png"), "") << "listed, but the page wrote nothing";
  EXPECT_FALSE(LaterFiles::coming(root.path() / "sprites/ui/rays.png")) << "it no longer holds frames up";
  root.write("audio/music.ogg", "OggS");
  EXPECT_EQ(LaterFiles::arrived("audio/music.ogg"), "");
  EXPECT_NE(LaterFiles::arrived("sprites/ui/other.png"), "") << "a file the list does not name";
  EXPECT_EQ(LaterFiles::stillComing(), std::vector<std::string>{"sprites/atlas/home.png"});
  LaterFiles::arrived("sprites/atlas/home.png");
  EXPECT_FALSE(LaterFiles::anyComing());
}

TEST_F(LaterFilesTest, NoListIsNothingComingAndABadLengthIsRefused) {
  LaterFiles::load(root.path());
  EXPECT_FALSE(LaterFiles::anyComing());
  for (const char* line : {"audio/a.ogg long\n", "audio/a.ogg -1\n", "audio/a.ogg 2s\n"}) {
    SCOPED_TRACE(line);
    root.write(kLaterFilesList, line);
    EXPECT_THROW(LaterFiles::load(root.path()), std::runtime_error);
  }
}

TEST_F(LaterFilesTest, FilesStillComingPassTheStartUpCheckAndLoadAsReferences) {
  root.write(kNeededFilesList, "audio/intro.ogg\nsprites/ui/rays.png\nsprites/ui/gone.png\n");
  root.write(kLaterFilesList, "audio/intro.ogg 3.5\nsprites/ui/rays.png\n");
  LaterFiles::load(root.path());
  EXPECT_EQ(missingNeededFiles(root.path()), std::vector<std::string>{"sprites/ui/gone.png"});
  // The intro waits as long as its tune lasts before the tune is in.
  EXPECT_DOUBLE_EQ(loadClip(root.path(), "intro").length, 3.5);
  LaterFiles::arrived("audio/intro.ogg");
  EXPECT_THROW(loadClip(root.path(), "intro"), FieldError) << "arrived, yet not there";
}

TEST_F(LaterFilesTest, AMusicLoopStartsOnceItsFileIsInAndAOneShotThatCameLateIsLeftOut) {
  root.write(kLaterFilesList, "audio/loop.ogg 20\naudio/blip.ogg 0.2\n");
  LaterFiles::load(root.path());
  RecordingAudio audio;
  world->setAudio(&audio);
  GameObject* o = world->create("Speaker");
  auto* music = o->addComponent<AudioSource>();
  music->clip = {"loop", root.path() / "audio/loop.ogg", 20.0};
  music->loop = true;
  auto* blip = o->addComponent<AudioSource>();
  blip->clip = {"blip", root.path() / "audio/blip.ogg", 0.2};
  music->play();
  blip->play();
  world->step();
  EXPECT_TRUE(audio.played.empty()) << "nothing to play yet";
  EXPECT_TRUE(music->isPlaying()) << "the scene sees its music on";

  root.write("audio/loop.ogg", "OggS");
  root.write("audio/blip.ogg", "OggS");
  LaterFiles::arrived("audio/loop.ogg");
  LaterFiles::arrived("audio/blip.ogg");
  world->step();
  EXPECT_EQ(audio.played, std::vector<fs::path>{root.path() / "audio/loop.ogg"});
  world->setAudio(nullptr);
}

}  // namespace
}  // namespace sg::testing
