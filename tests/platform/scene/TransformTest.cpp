// Transforms: world values through parents, re-parenting, looking at a point, turning about own axes.
#include <glm/gtc/epsilon.hpp>

#include "platform/EngineFixture.h"

namespace sg::testing {
namespace {

using Transform = EngineTest;

void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST_F(Transform, WorldValuesComposeThroughParentsAndReparentingKeepsTheWorldPlace) {
  GameObject* parent = world->create("P");
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
  parent->setLocalScale(glm::vec3(2.0f));
  GameObject* child = world->create("C", parent);
  child->setLocalPosition({0, 0, 1});
  expectNear(child->position(), {12, 0, 0});  // +z turned a quarter about y is +x, doubled
  expectNear(child->forward(), {1, 0, 0});

  child->setParent(nullptr);
  expectNear(child->position(), {12, 0, 0});
  expectNear(child->forward(), {1, 0, 0});
  expectNear(child->localScale(), glm::vec3(2.0f));
  child->setPosition({1, 2, 3});
  child->setParent(parent, false);
  expectNear(child->localPosition(), {1, 2, 3});
}

TEST_F(Transform, LookAtPointsForwardAtTheTargetWithTheWorldUp) {
  GameObject* o = world->create("O");
  o->setPosition({0, 1, 5});
  for (const glm::vec3 target : {glm::vec3(0, 1, 0), glm::vec3(3, 1, 5), glm::vec3(1, 4, -2)}) {
    o->lookAt(target);
    expectNear(o->forward(), glm::normalize(target - o->position()));
    EXPECT_NEAR(o->right().y, 0.0f, 1e-5f) << "no roll";
    EXPECT_GT(o->up().y, 0.0f);
  }
  const glm::quat before = o->rotation();
  o->lookAt(o->position());  // nowhere to look: unchanged
  EXPECT_NEAR(glm::dot(before, o->rotation()), 1.0f, 1e-6f);
  o->lookAt(o->position() + glm::vec3(0, 10, 0));  // straight up still gives a valid rotation
  expectNear(o->forward(), {0, 1, 0});
}

TEST_F(Transform, RotateSelfTurnsAboutTheObjectsOwnAxes) {
  GameObject* o = world->create("O");
  o->setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));  // forward is +x
  o->rotateSelf({-90, 0, 0});                                         // pitch up about its own right axis
  expectNear(o->forward(), {0, 1, 0});
}

}  // namespace
}  // namespace sg::testing
