// The header's texts and bar.
#include "gate/LevelText.h"
#include "gate/QueueBar.h"
#include "gate/QueueText.h"
#include "platform/EngineFixture.h"
#include "platform/store/Prefs.h"

namespace {

using HeaderTest = sg::testing::EngineTest;

// Builds small scenes with the level text, queue text and queue bar, steps them once so that the
// components start, and reads back what they show.
TEST_F(HeaderTest, TextsAndBarShowLevelAndStage) {
  auto t = parse(R"({"objects": [
      {"name": "Level", "components": [{"component": "Text"}, {"component": "LevelText"}]},
      {"name": "Queue", "components": [{"component": "Text"}, {"component": "QueueText"}]},
      {"name": "Bar", "components": [{"component": "Slider", "maxValue": 3}, {"component": "QueueBar"}]}]})");
  world->instantiate(*t);
  world->step();
  auto text = [&](const char* path) { return world->findByPath(path)->getComponent<sg::Text>()->text; };
  world->findByPath("Level")->getComponent<LevelText>()->SetLevel(4);
  world->findByPath("Queue")->getComponent<QueueText>()->SetStage(2);
  // The call takes no value. The bar is expected at 3, which is also the slider's maxValue in this
  // scene.
  world->findByPath("Bar")->getComponent<QueueBar>()->SetSliderValue();
  EXPECT_EQ(text("Level"), "LEVEL 4");
  EXPECT_EQ(text("Queue"), "QUEUE 2/3");
  EXPECT_FLOAT_EQ(world->findByPath("Bar")->getComponent<sg::Slider>()->value, 3.0f);
}

TEST_F(HeaderTest, AnAutoSetLevelTextShowsTheSavedLevelOrWritesLevelOne) {
  // An empty store is needed for the first half, where the missing level must be shown as 1 and
  // also written.
  useFreshPrefs();
  auto t = parse(R"({"objects": [{"name": "Level", "components": [{"component": "Text"},
      {"component": "LevelText", "autoSet": true}]}]})");
  world->instantiate(*t);
  world->step();
  EXPECT_EQ(world->findByPath("Level")->getComponent<sg::Text>()->text, "LEVEL 1");
  EXPECT_EQ(sg::Prefs::getInt("Level"), 1);
  sg::Prefs::setInt("Level", 12);
  // The saved level is read when the component starts, so a second copy is made to show 12. It
  // shares its name with the first, hence the path "Level[1]".
  world->instantiate(*t);
  world->step();
  EXPECT_EQ(world->findByPath("Level[1]")->getComponent<sg::Text>()->text, "LEVEL 12");
}

}  // namespace
