// The notice banner: made on first use, kept across scene switches, hidden by an empty text, and never in
// the way of a press on what lies beneath it.
#include "dev/ClickCounter.h"
#include "platform/EngineFixture.h"
#include "platform/ScratchFolder.h"
#include "platform/ui/Notice.h"
#include "platform/ui/Text.h"

namespace sg::testing {
namespace {

// The helpers search the world anew on each call, so no pointer to the banner is kept across a
// scene switch or a new world.
class NoticeTest : public EngineTest {
 protected:
  // Every root called "Notice".
  int banners() const {
    // Counts instead of stopping at the first match, so a second banner made by a repeated show
    // would be noticed.
    int n = 0;
    for (const GameObject* root : world->roots()) n += root->name() == "Notice" ? 1 : 0;
    return n;
  }
  const Text* label() const {
    const GameObject* o = world->findByPath("Notice/Banner/Text");
    return o ? o->getComponent<Text>() : nullptr;
  }
  bool shown() const {
    return world->findByPath("Notice") && world->findByPath("Notice")->activeInHierarchy();
  }

  Notice notice;
};

TEST_F(NoticeTest, ShowsItsTextOverEverySceneUntilTheTextIsEmpty) {
  useFreshPrefs();
  notice.show(*world, "");
  EXPECT_EQ(banners(), 0) << "nothing to tell, nothing made";

  notice.show(*world, "Progress cannot be saved: the disk is full");
  ASSERT_TRUE(shown());
  ASSERT_NE(label(), nullptr);
  EXPECT_EQ(label()->text, "Progress cannot be saved: the disk is full");
  // The same text a second time must reuse the existing banner, not add another root.
  notice.show(*world, "Progress cannot be saved: the disk is full");
  EXPECT_EQ(banners(), 1);

  world->loadSceneNow(0);
  // Destroyed objects last until the end of the frame. The step carries the world past that point,
  // so a banner merely marked for removal would be gone by the checks.
  world->step();
  EXPECT_TRUE(shown()) << "kept across a scene switch";
  EXPECT_EQ(banners(), 1);

  notice.show(*world, "");
  EXPECT_FALSE(shown());
  notice.show(*world, "Progress cannot be saved: the disk is read-only");
  EXPECT_TRUE(shown());
  EXPECT_EQ(label()->text, "Progress cannot be saved: the disk is read-only");
  EXPECT_EQ(banners(), 1);
  EXPECT_TRUE(logs.lines.empty());
}

TEST_F(NoticeTest, APressGoesThroughToTheButtonBeneath) {
  // Top hangs from the upper edge, 300 units high. At 540 x 960 the scale is 0.5, so it covers y
  // from 810 to 960 across the full width, and the press at (270, 920) lies on both it and the
  // banner.
  auto t = parse(R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
    {"name": "Top", "components": [
       {"component": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 300]},
       {"component": "Image"},
       {"component": "Button", "onClick": [{"target": "Counter", "component": "ClickCounter", "method": "Click"}]}]}]},
    {"name": "Counter", "components": [{"component": "ClickCounter"}]}]})");
  world->instantiate(*t);
  notice.show(*world, "Progress cannot be saved: the disk is full");
  world->step();
  // The middle of the banner, near the top of the 540 x 960 screen.
  const glm::vec2 at{270.0f, 920.0f};
  finger(TouchPhase::Began, at);
  finger(TouchPhase::Ended, at);
  EXPECT_EQ(world->findByPath("Counter")->getComponent<dev::ClickCounter>()->clicks, 1);
}

TEST_F(NoticeTest, AMissingTemplateIsLoggedOnceAndShowsNothing) {
  ScratchFolder empty("soulgate-notice");
  // The new world reads from an empty folder, so there is no template to build the banner from.
  newWorld(empty.path());
  notice.show(*world, "Progress cannot be saved: the disk is full");
  notice.show(*world, "Progress cannot be saved: the disk is full");
  EXPECT_EQ(banners(), 0);
  // Two calls, one entry: the error carries the notice's text, so the message still reaches the
  // log when it cannot be shown.
  EXPECT_EQ(logs.count(log::Level::Error, {"Progress cannot be saved: the disk is full"}), 1u);
}

}  // namespace
}  // namespace sg::testing
