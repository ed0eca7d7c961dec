// A path looked up once and kept: it follows the hierarchy as objects come, go, move and are renamed.
#include "platform/EngineFixture.h"
#include "platform/scene/FoundObject.h"

namespace sg::testing {
namespace {

using FoundObjectTest = EngineTest;

// Asks one FoundObject for paths again and again while the objects under Body change, so each
// answer is tested against whatever the previous lookup left behind. The steps build on each other
// and can't be reordered.
TEST_F(FoundObjectTest, APathFollowsTheHierarchyAsItChanges) {
  GameObject* body = world->create("Body");
  FoundObject leg;
  EXPECT_EQ(leg.resolve(*body, ""), body) << "an empty path is the object itself";
  EXPECT_EQ(leg.resolve(*body, "Leg"), nullptr);
  // Repeats the miss so that the object made next has to overturn an answer already given twice.
  EXPECT_EQ(leg.resolve(*body, "Leg"), nullptr) << "still nothing, and nothing changed";

  GameObject* made = world->create("Leg", body);
  EXPECT_EQ(leg.resolve(*body, "Leg"), made) << "an object made later is found";

  GameObject* other = world->create("Arm", body);
  // The first leg gives up its name before the other takes it, and both stay alive under Body, so
  // only the names tell them apart.
  made->setName("Knee");
  other->setName("Leg");
  EXPECT_EQ(leg.resolve(*body, "Leg"), other) << "renamed objects are found by their new names";
  EXPECT_EQ(leg.resolve(*body, "Knee"), made) << "a new path looks again";

  GameObject* elsewhere = world->create("Elsewhere");
  made->setParent(elsewhere);
  EXPECT_EQ(leg.resolve(*body, "Knee"), nullptr) << "moved away";
  made->setParent(body);
  EXPECT_EQ(leg.resolve(*body, "Knee"), made) << "and back";

  world->destroy(made);
  EXPECT_EQ(leg.resolve(*body, "Knee"), made) << "destruction is a request: it stays until the flush";
  world->step();
  EXPECT_EQ(leg.resolve(*body, "Knee"), nullptr);
  GameObject* again = world->create("Knee", body);
  EXPECT_EQ(leg.resolve(*body, "Knee"), again);
}

}  // namespace
}  // namespace sg::testing
