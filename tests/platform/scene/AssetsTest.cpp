// Asset references resolve to the files the build made: clips to Ogg Vorbis files whose length comes
// from their page headers, and scenes to the build lists of the game and of the development scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/ScratchFolder.h"
#include "platform/scene/Assets.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"
#include "synth/Wav.h"

namespace {

namespace fs = std::filesystem;
using sg::testing::ScratchFolder;

const fs::path kAssets = SOULGATE_TEST_ASSETS;
// The synth's WAVs that the build encoded, kept in the build tree beside the assets.
const fs::path kRenderedAudio = kAssets.parent_path() / "rendered-audio";

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ClipTest, EveryEncodedClipIsAsLongAsTheSoundItWasMadeFrom) {
  int clips = 0;
  for (const auto& entry : fs::directory_iterator(kRenderedAudio)) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const sg::ClipRef clip = sg::loadClip(kAssets, name);
    EXPECT_EQ(clip.file, kAssets / "audio" / (name + ".ogg"));
    // Vorbis keeps the exact sample count, so the intro's wait and a loop's period stay as composed.
    EXPECT_NEAR(clip.length, sg::synth::readWav(entry.path()).seconds(), 1e-4);
    ++clips;
  }
  EXPECT_GT(clips, 0) << "no rendered sounds in " << kRenderedAudio;
}

TEST(ClipTest, AClipThatIsNotAWholeOggVorbisFileIsALoadError) {
  const std::string ogg = readFile(kAssets / "audio" / "click.ogg");
  ASSERT_GT(ogg.size(), 200u);
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: no file at all
  } cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"a WAV under the Ogg name", readFile(kRenderedAudio / "click.wav")},
      {"headers only", ogg.substr(0, 120)},
      {"not Vorbis inside", "OggS" + std::string(60, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder root("soulgate-clip");
    if (c.bytes) root.write("audio/bad.ogg", *c.bytes);
    EXPECT_THROW(sg::loadClip(root.path(), "bad"), sg::FieldError);
  }
}

TEST(BuildListTest, TheDevelopmentScenesJoinTheGameScenesWhenTheirListIsThere) {
  ScratchFolder root("soulgate-build-list");
  root.write("scenes/build.json", R"({"scenes": {"0": "scenes/home", "1": "scenes/gate"}})");
  EXPECT_EQ(sg::TemplateCache(root.path()).sceneList().size(), 2u) << "an install without them";

  root.write("scenes/dev/build.json", R"({"scenes": {"100": "scenes/dev/engine"}})");
  sg::TemplateCache cache(root.path());
  EXPECT_EQ(cache.scenePath(1), "scenes/gate");
  EXPECT_EQ(cache.scenePath(100), "scenes/dev/engine");

  root.write("scenes/dev/build.json", R"({"scenes": {"1": "scenes/dev/engine"}})");
  EXPECT_THROW(sg::TemplateCache(root.path()).sceneList(), sg::SceneError) << "one index, two scenes";
}

}  // namespace
