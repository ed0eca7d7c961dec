// The atlas index the build writes: read as it is, refused with a clear message when it is not one of
// ours, and used by the scene loader to tell a packed sprite from a missing one.
#include <gmock/gmock.h>

#include "platform/EngineFixture.h"
#include "platform/HostileFiles.h"
#include "platform/ScratchFolder.h"
#include "platform/scene/AtlasIndex.h"

namespace sg::testing {
namespace {

using ::testing::HasSubstr;

// Feeds index text to AtlasIndex, first directly and then through the scene loader, and checks the
// values read or the message thrown. One small index, with a single 64 by 32 page and the sprite
// ui/coin, serves both the parse test and the scene test. A bad index is an AtlasError when parsed
// or read directly, and a SceneError when a scene load meets it. The scene test changes its folder
// step by step, so the order of its checks matters.
constexpr const char* kIndex =
    R"({"pages": [{"file": "atlas/gate.png", "width": 64, "height": 32, "mipmaps": true}],
  "sprites": {"ui/coin": {"page": 0, "rect": [4, 2, 10, 12], "size": [20, 16], "trim": [3, 1]}}})";

TEST(AtlasIndex, ReadsPagesAndSpritesAsTheBuildWroteThem) {
  const AtlasIndex index = AtlasIndex::parse(kIndex, "atlas.json");
  // Asserted rather than expected, because the next lines index page 0 and would read past an
  // empty list.
  ASSERT_EQ(index.pages().size(), 1u);
  EXPECT_EQ(index.pages()[0].file, "atlas/gate.png");
  EXPECT_TRUE(index.pages()[0].mipmaps);
  const AtlasSprite* coin = index.find("ui/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->x + coin->y + coin->width + coin->height, 4 + 2 + 10 + 12);
  // The full size comes from "size", not from the packed rectangle: the coin is 20 wide before
  // trimming and 10 wide on the page.
  EXPECT_EQ(coin->fullWidth, 20);
  EXPECT_EQ(coin->trimY, 1);
  EXPECT_EQ(index.find("ui/none"), nullptr);

  const ScratchFolder root("sg-atlas-none");
  EXPECT_EQ(AtlasIndex::read(root.path() / "atlas.json").size(), 0u) << "no index: no atlas, no error";
}

TEST(AtlasIndex, AnIndexThatIsNotOursIsRefusedWithItsProblem) {
  // Puts one sprite entry beside a valid 64 by 32 page, so only the entry can be at fault. A
  // rectangle at x 60 with width 8, for example, ends at 68, past the page's 64.
  const auto sprite = [](const std::string& entry) {
    return R"({"pages": [{"file": "atlas/p.png", "width": 64, "height": 32}], "sprites": {"ui/a": )" + entry +
           "}}";
  };
  // The mirror of the above: no sprites at all, so a refusal can only come from the page entry.
  const auto page = [](const std::string& entry) { return R"({"sprites": {}, "pages": [)" + entry + "]}"; };
  const struct {
    const char* what;
    std::string text;
    // Text the message must hold, so that a case refused for some other reason than its own still
    // fails.
    const char* mentions;
  } cases[] = {
      {"not JSON", "{\"pages\": [", "not JSON"},
      {"not an object", "[1, 2]", "expected"},
      {"no sprites", R"({"pages": []})", "expected"},
      {"page out of the folder", page(R"({"file": "../../etc/x.png", "width": 4, "height": 4})"),
       "not a PNG"},
      {"page by absolute path", page(R"({"file": "/tmp/x.png", "width": 4, "height": 4})"), "not a PNG"},
      {"page not a PNG", page(R"({"file": "atlas/p.txt", "width": 4, "height": 4})"), "not a PNG"},
      {"huge page", page(R"({"file": "atlas/p.png", "width": 100000, "height": 4})"), "outside"},
      {"page size a text", page(R"({"file": "atlas/p.png", "width": "4", "height": 4})"), "whole number"},
      {"mipmaps not a flag", page(R"({"file": "atlas/p.png", "width": 4, "height": 4, "mipmaps": 1})"),
       "true or false"},
      {"no such page", sprite(R"({"page": 1, "rect": [0, 0, 4, 4], "size": [4, 4], "trim": [0, 0]})"),
       "page 1"},
      {"negative page", sprite(R"({"page": -1, "rect": [0, 0, 4, 4], "size": [4, 4], "trim": [0, 0]})"),
       "page -1"},
      {"rectangle off the page",
       sprite(R"({"page": 0, "rect": [60, 0, 8, 4], "size": [8, 4], "trim": [0, 0]})"), "width"},
      {"empty rectangle", sprite(R"({"page": 0, "rect": [0, 0, 0, 4], "size": [4, 4], "trim": [0, 0]})"),
       "width"},
      {"rectangle of three", sprite(R"({"page": 0, "rect": [0, 0, 4], "size": [4, 4], "trim": [0, 0]})"),
       "4 numbers"},
      {"trim past the picture",
       sprite(R"({"page": 0, "rect": [0, 0, 4, 4], "size": [4, 4], "trim": [1, 0]})"), "trim x"},
      {"rectangle not a list", sprite(R"({"page": 0, "rect": 4, "size": [4, 4], "trim": [0, 0]})"), "rect"},
      {"fraction", sprite(R"({"page": 0, "rect": [0.5, 0, 4, 4], "size": [4, 4], "trim": [0, 0]})"),
       "whole number"},
      {"sprite name out of the folder", R"({"pages": [], "sprites": {"../x": {}}})", "not a sprite name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      AtlasIndex::parse(c.text, "bad/atlas.json");
      // Reached only when parse returns without throwing; the failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const AtlasError& e) {
      EXPECT_THAT(e.what(), HasSubstr("bad/atlas.json"));
      EXPECT_THAT(e.what(), HasSubstr(c.mentions));
    }
  }
}

TEST(AtlasIndex, AnIndexThatIsNoFileToReadIsRefusedSayingWhatItIs) {
  const ScratchFolder folder("sg-atlas-hostile");
  for (const HostileFile& f : hostileFiles(folder)) {
    if (!std::filesystem::exists(f.path)) continue;  // no index is no atlas
    SCOPED_TRACE(f.name);
    // The read is wrapped in a lambda because ThrowsMessage has to make the call itself to catch
    // what it throws.
    EXPECT_THAT([&] { AtlasIndex::read(f.path); }, ::testing::ThrowsMessage<AtlasError>(::testing::AllOf(
                                                       HasSubstr(f.path.string()), HasSubstr(f.reason))));
  }
  EXPECT_THAT(
      [&] {
        // The brackets balance, so the text is well-formed JSON and its depth alone is the reason
        // to refuse it.
        AtlasIndex::read(folder.write("deep.json", std::string(100000, '[') + std::string(100000, ']')));
      },
      ::testing::ThrowsMessage<AtlasError>(HasSubstr("nested deeper than 100 levels")));
}

using AtlasScenes = EngineTest;

TEST_F(AtlasScenes, AScenesPackedSpriteNeedsTheIndexAndItsPageAndAnyOtherSpriteAFile) {
  const ScratchFolder root("sg-atlas-scenes");
  root.write(AtlasIndex::kFile, kIndex);
  // Plain text is enough for a page or a picture here, since these loads succeed without decoding
  // either.
  root.write("sprites/atlas/gate.png", "page");
  root.write("sprites/ui/loose.png", "picture");
  // Each call starts with a new cache, so a file changed or removed between calls is seen afresh.
  // The used files are returned by value, as the cache ends with the call.
  const auto load = [&](const std::string& sprite) {
    TemplateCache cache(root.path());
    Template::parseText(R"({"objects": [{"name": "A", "components": [{"component": "Image", "sprite": ")" +
                            sprite + "\"}]}]}",
                        "scene.json", root.path(), cache);
    return cache.usedFiles();
  };
  const auto packed = load("ui/coin");
  EXPECT_TRUE(packed.count(root.path() / "sprites/atlas/gate.png")) << "the page goes on the needed files";
  EXPECT_TRUE(packed.count(root.path() / AtlasIndex::kFile));
  EXPECT_TRUE(load("ui/loose").count(root.path() / "sprites/ui/loose.png"));

  // Turns the outcome into text: a load that wrongly succeeds gives "loaded", which shows up in
  // the failed match.
  const auto message = [&](const std::string& sprite) {
    try {
      load(sprite);
    } catch (const SceneError& e) {
      return std::string(e.what());
    }
    return std::string("loaded");
  };
  EXPECT_THAT(message("ui/nothing"), HasSubstr("missing sprite"));
  EXPECT_THAT(message("ui/nothing"), HasSubstr("ui/nothing.png"));
  // The index still lists ui/coin, so the sprite counts as packed and the error names its page,
  // not a missing sprite.
  std::filesystem::remove(root.path() / "sprites/atlas/gate.png");
  EXPECT_THAT(message("ui/coin"), HasSubstr("missing atlas page"));
  EXPECT_THAT(message("ui/coin"), HasSubstr("atlas/gate.png"));
  // The loose sprite's own file is still there, yet it fails too: whether a sprite is packed can't
  // be told without a readable index. The message names both the index and the field that asked.
  root.write(AtlasIndex::kFile, "{\"pages\": 3}");
  EXPECT_THAT(message("ui/loose"), HasSubstr("atlas.json"));
  EXPECT_THAT(message("ui/loose"), HasSubstr("Image.sprite"));
}

}  // namespace
}  // namespace sg::testing
