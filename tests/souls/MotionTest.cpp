// The parts that make a soul move and look alive: walking, blinking, the halo, the gender mesh and the
// shirt variants.
#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/scene/Time.h"
#include "registry/LinkManager.h"
#include "souls/EyesWink.h"
#include "souls/Face.h"
#include "souls/Nimb.h"
#include "souls/SoulFixture.h"
#include "souls/WalkTo.h"

namespace soul_testing {
namespace {

using Motion = SoulTest;

// Drives WalkTo on a bare object instead of a templated soul. The walker starts at the origin and
// the camera pose lies at z = 10, which makes the expected facing easy to work out.
class Walking : public SoulTest {
 protected:
  void SetUp() override {
    SoulTest::SetUp();
    LinkManager::camPose = glm::vec3(0.0f, 0.0f, 10.0f);
    walker = world->create("Walker");
    animator = walker->addComponent<sg::Animator>();
    walk = walker->addComponent<WalkTo>();
    // MoveToPosition switches the component on, and the tests read enabled() as the sign that a
    // walk is under way.
    walk->setEnabled(false);
    walk->speed = 1.5f;
  }
  // Frames until the walk ends (at most `limit`).
  int walkUntilArrived(int limit = 1000) {
    int frames = 0;
    // The component disabling itself ends the loop. The limit keeps a walk that does not arrive
    // from hanging the test, and a walk that is not under way returns 0.
    while (walk->enabled() && frames < limit) {
      world->step();
      ++frames;
    }
    return frames;
  }
  // The signed angle in degrees about the vertical from the direction to the camera to the soul's
  // forward.
  float angleFromCamera() const {
    const glm::vec3 toCam = glm::normalize(LinkManager::camPose.get() - walker->position());
    const glm::vec3 f = walker->forward();
    // The cross product's y is the sine part and the dot product the cosine part, so atan2 keeps
    // the sign that acos would lose. With the camera along +z, a soul facing +x gives cross y = 1
    // and dot = 0, hence +90 degrees. This needs both vectors to lie in the ground plane.
    return glm::degrees(std::atan2(glm::cross(toCam, f).y, glm::dot(toCam, f)));
  }

  sg::GameObject* walker = nullptr;
  sg::Animator* animator = nullptr;
  WalkTo* walk = nullptr;
};

TEST_F(Walking, StandsStillUntilTold) {
  world->step();
  world->step();
  EXPECT_EQ(walker->position(), glm::vec3(0.0f));
  EXPECT_FALSE(walk->enabled());
}

TEST_F(Walking, WalksAtSpeedNeverPastTheTargetThenFacesTheCamera) {
  const glm::vec3 target(1.0f, 0.0f, -2.0f);
  walk->MoveToPosition(target, false);
  EXPECT_TRUE(animator->getBool("Walk"));
  EXPECT_EQ(animator->speed, 1.0f);
  EXPECT_NEAR(glm::dot(walker->forward(), glm::normalize(target)), 1.0f, 1e-5f);
  world->step();
  EXPECT_NEAR(glm::length(walker->position()), walk->speed * sg::Time::deltaTime(), 1e-5f);
  float last = 0.0f;
  while (walk->enabled()) {
    world->step();
    const float travelled = glm::length(walker->position());
    // The path is straight from the origin, so the distance must grow towards the length of the
    // target, about 2.236, and not exceed it beyond rounding.
    EXPECT_LE(travelled, glm::length(target) + 1e-6f);
    EXPECT_GE(travelled, last);
    last = travelled;
  }
  // The arrival test (closer than 0.03) ends the walk short of the target or on it.
  EXPECT_LT(glm::distance(walker->position(), target), 0.03f);
  EXPECT_FALSE(animator->getBool("Walk"));
  EXPECT_GE(animator->speed, 0.7f);
  EXPECT_LE(animator->speed, 1.2f);
  EXPECT_NEAR(angleFromCamera(), 0.0f, 1e-3f);
}

TEST_F(Walking, AFastStepLandsExactlyOnTheTarget) {
  // One frame's step at this speed far exceeds the 0.56 units to the target, so it has to be cut
  // to the remaining distance.
  walk->speed = 1000.0f;
  const glm::vec3 target(0.5f, 0.0f, 0.25f);
  walk->MoveToPosition(target, false);
  EXPECT_EQ(walkUntilArrived(), 1);
  EXPECT_EQ(walker->position(), target);
}

TEST_F(Walking, ATargetCloserThanTheArrivalDistanceEndsInTheFirstFrame) {
  // With no speed the position cannot change, so the walk can end only through the distance test:
  // 0.02 is below 0.03.
  walk->speed = 0.0f;
  walk->MoveToPosition({0.02f, 0.0f, 0.0f}, false);
  EXPECT_EQ(walkUntilArrived(), 1);
  EXPECT_NEAR(angleFromCamera(), 0.0f, 1e-3f);
}

TEST_F(Walking, TurnAsideIsAWholeNumberOfDegreesFromMinus30To29) {
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    // Targets 0 and 0.01 along x lie within the arrival distance of wherever the last walk ended,
    // so a new turn is drawn at little cost in frames.
    walk->MoveToPosition({0.01f * float(i % 2), 0.0f, 0.0f}, true);
    walkUntilArrived();
    const float angle = angleFromCamera();
    EXPECT_NEAR(angle, std::round(angle), 2e-3f);
    EXPECT_GE(std::lround(angle), -30);
    EXPECT_LE(std::lround(angle), 29);
    seen.insert(int(std::lround(angle)));
  }
  EXPECT_GT(seen.size(), 5u);
}

TEST_F(Walking, ANewTargetReplacesTheWalkUnderWay) {
  walk->MoveToPosition({5.0f, 0.0f, 0.0f}, false);
  world->step();
  walk->MoveToPosition({0.0f, 0.0f, 0.3f}, false);
  walkUntilArrived();
  EXPECT_LT(glm::distance(walker->position(), glm::vec3(0.0f, 0.0f, 0.3f)), 0.03f);
}

// Steps frames until the soul's eyes show `sprite`; returns the time then, or -1 after `seconds`.
double stepUntilEyes(sg::World& world, const CharacterProperties& soul, const std::string& sprite,
                     double seconds) {
  // World time, not real time. The sprite is read after a step, so at least one frame passes even
  // if it already shows.
  const double end = world.time() + seconds;
  while (world.time() < end) {
    world.step();
    if (soul.face->eyes->sprite.name == sprite) return world.time();
  }
  return -1.0;
}

TEST_F(Motion, BlinkingCyclesAfterAFirstRandomWait) {
  CharacterProperties& soul = plainSoul(Gender::Male);
  const std::string open = spriteOf(soul.face->eyes);
  EyesWink* wink = soul.getComponent<EyesWink>();
  EXPECT_EQ(wink->GetEyes().name, open);  // before the first run: what the renderer shows
  world->step();
  EXPECT_EQ(wink->open.name, open);
  EXPECT_TRUE(wink->opened);
  const double start = world->time();
  const double closed = stepUntilEyes(*world, soul, "t/closed", 8.0);
  ASSERT_GT(closed, 0.0);
  // The random first wait lies between 1 and 7 seconds. The margins allow for the change being
  // seen only after a whole frame, and the 8 second search leaves room beyond the longest wait.
  EXPECT_GE(closed - start, 1.0 - 0.02);
  EXPECT_LE(closed - start, 7.0 + 0.05);
  EXPECT_FALSE(wink->opened);
  EXPECT_EQ(wink->GetEyes().name, open);  // the open picture, even while closed
  const double reopened = stepUntilEyes(*world, soul, open, 1.0);
  EXPECT_NEAR(reopened - closed, 0.5, 0.02);  // closedTime
  const double again = stepUntilEyes(*world, soul, "t/closed", 3.0);
  EXPECT_NEAR(again - reopened, 2.0, 0.02);  // delay
}

TEST_F(Motion, DevilEyesShowAtOnceMidBlinkAndSurviveLaterBlinks) {
  CharacterProperties& soul = plainSoul(Gender::Female);
  ASSERT_GT(stepUntilEyes(*world, soul, "t/closed", 8.0), 0.0);
  // The card arrives while the eyes are shut. The devil picture must replace the closed one and
  // also become the one later blinks reopen to, or the last check runs out of time.
  soul.SetIdCard(IdCard("", 0, Gender::Female, false, false, true, false, false));
  const std::string devil = spriteOf(soul.face->eyes);
  EXPECT_THAT(Pictures::devilEyes, ::testing::Contains(devil));
  ASSERT_GT(stepUntilEyes(*world, soul, "t/closed", 3.0), 0.0);
  EXPECT_GT(stepUntilEyes(*world, soul, devil, 1.0), 0.0);
}

// Held open (its card is open), a soul opens its eyes at once, even mid-blink, and blinks no more; let go,
// it blinks again within one cycle.
TEST_F(Motion, EyesHeldOpenDoNotBlinkUntilLetGo) {
  CharacterProperties& soul = plainSoul(Gender::Male);
  const std::string open = spriteOf(soul.face->eyes);
  EyesWink* wink = soul.getComponent<EyesWink>();
  ASSERT_GT(stepUntilEyes(*world, soul, "t/closed", 8.0), 0.0);
  wink->HoldOpen(true);
  EXPECT_EQ(spriteOf(soul.face->eyes), open);
  EXPECT_TRUE(wink->opened);
  EXPECT_LT(stepUntilEyes(*world, soul, "t/closed", 8.0), 0.0) << "a blink while held open";
  wink->HoldOpen(false);
  EXPECT_GT(stepUntilEyes(*world, soul, "t/closed", 2.0 + 0.1), 0.0) << "the cycle goes on";
}

TEST_F(Motion, HaloKeepsItsStartingOffsetAndLeavesItsRotationAlone) {
  auto scene = load(json::parse(R"({"objects": [
    {"name": "Head", "position": [1, 2, 3]},
    {"name": "Halo", "position": [1, 2.4, 3.1],
     "components": [{"component": "Nimb", "binded": "Head", "nimbMesh": "Halo/Ring"}],
     "children": [{"name": "Ring", "components": [{"component": "Animator"}]}]}]})"),
                    "halo.json");
  world->instantiate(*scene);
  sg::GameObject* head = world->findByPath("Head");
  sg::GameObject* halo = world->findByPath("Halo");
  world->step();
  const float pace = halo->find("Ring")->getComponent<sg::Animator>()->speed;
  EXPECT_GE(pace, 0.7f);
  EXPECT_LE(pace, 1.1f);
  head->setPosition({-2.0f, 0.5f, 0.0f});
  head->rotateSelf({0.0f, 90.0f, 30.0f});
  world->step();
  // The starting offset is (1, 2.4, 3.1) - (1, 2, 3) = (0, 0.4, 0.1), and added to the head's new
  // position it gives (-2, 0.9, 0.1). The head's turn must not swing this offset, which stays in
  // world axes.
  EXPECT_NEAR(glm::distance(halo->position(), glm::vec3(-2.0f, 0.9f, 0.1f)), 0.0f, 1e-5f);
  EXPECT_EQ(halo->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(Motion, GenderMeshChoiceKeepsTheSoulsOwn) {
  for (Gender gender : {Gender::Male, Gender::Female}) {
    sg::GameObject& root = plainSoul(gender).gameObject();
    world->step();  // first run
    world->step();  // destroyed at the end of that frame
    EXPECT_EQ(root.find("LegsM") != nullptr, gender == Gender::Male);
    EXPECT_EQ(root.find("LegsF") != nullptr, gender == Gender::Female);
    sg::destroy(&root);
    world->step();
  }
}

// A shirt worn without a jacket hides its variant when it first runs, even one shown by hand.
TEST_F(Motion, AShirtWornWithoutAJacketHidesItsVariant) {
  CharacterProperties& soul = plainSoul(Gender::Male);
  sg::GameObject* variant = soul.gameObject().find("ShirtM0J");
  // The template leaves ShirtM0J inactive, so without this line the test would pass even if
  // nothing hid it.
  variant->setActive(true);
  world->step();
  EXPECT_FALSE(variant->activeSelf());
}

}  // namespace
}  // namespace soul_testing
