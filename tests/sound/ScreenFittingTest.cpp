/*
 * Checks how the view adapts to the screen: the orientation-free resolution, the camera's field of
 * view, the background picture and the camera's position on the ground. A component test typically
 * sets the screen size, adds the component, steps one frame so that it runs, and reads what it
 * changed on its neighbours or in LinkManager. The size has to be set before that frame. Where
 * several cases share one world, the object is destroyed and another frame stepped before the next
 * case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/ScratchFolder.h"
#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "registry/LinkManager.h"
#include "sound/BackgroundSetter.h"
#include "sound/CameraController.h"
#include "sound/CameraRatio.h"
#include "sound/ResolutionDetecter.h"

namespace {

using ScreenFittingTest = sg::testing::EngineTest;

TEST_F(ScreenFittingTest, ResolutionIsTheSameInBothOrientations) {
  // The longer side is reported as height whichever way the screen is held, so 540 by 960 and 960
  // by 540 compare equal.
  world->setScreenSize(540, 960);
  EXPECT_EQ(ResolutionDetecter::GetResolution(), Resolution(960, 540));
  world->setScreenSize(960, 540);
  EXPECT_EQ(ResolutionDetecter::GetResolution(), Resolution(960, 540));
  EXPECT_EQ(ResolutionDetecter::GetResolution().height(), 960);
  EXPECT_EQ(ResolutionDetecter::GetResolution().width(), 540);
  world->setScreenSize(700, 700);
  EXPECT_EQ(ResolutionDetecter::GetResolution(), Resolution(700, 700));
}

// The camera's field of view after a CameraRatio ran on a screen of the given size.
struct RatioCase {
  std::string name;
  int width, height;
  std::vector<float> ratios, views;
  float expected;
};

TEST_F(ScreenFittingTest, CameraTakesTheLastThresholdStrictlyBelowTheScreenRatio) {
  // The screen ratio is longer side over shorter. 960 / 540 is about 1.78, above 1.5 and 1.7 but
  // not 2.0, so the view is 55. At exactly 2.0 the third threshold does not count and the view is
  // again 55; at exactly 1.5 none does and the camera keeps its 40.
  const std::vector<float> ascending = {1.5f, 1.7f, 2.0f}, views = {50.0f, 55.0f, 60.0f};
  const std::vector<RatioCase> cases = {
      {"between thresholds", 540, 960, ascending, views, 55.0f},
      {"landscape alike", 960, 540, ascending, views, 55.0f},
      {"above all", 500, 1200, ascending, views, 60.0f},
      {"equal to a threshold", 500, 1000, ascending, views, 55.0f},
      {"equal to the lowest", 1000, 1500, ascending, views, 40.0f},
      {"square screen", 600, 600, ascending, views, 40.0f},
      {"square screen, threshold below 1", 600, 600, {0.5f, 1.0f}, {30.0f, 35.0f}, 30.0f},
      {"order not required", 540, 960, {2.0f, 1.0f, 1.5f}, {60.0f, 45.0f, 50.0f}, 50.0f},
      {"no thresholds", 540, 960, {}, {}, 40.0f},
  };
  for (const RatioCase& c : cases) {
    SCOPED_TRACE(c.name);
    world->setScreenSize(c.width, c.height);
    sg::GameObject* o = world->create("Camera");
    // 40 is not among the views of any case, so it shows that the camera was left alone.
    o->addComponent<sg::Camera>()->fieldOfView = 40.0f;
    o->addComponent<CameraRatio>([&](CameraRatio& fit) {
      fit.ratios = c.ratios;
      fit.viewOfField = c.views;
    });
    world->step();
    EXPECT_FLOAT_EQ(o->getComponent<sg::Camera>()->fieldOfView, c.expected);
    sg::destroy(o);
    world->step();
  }
  EXPECT_EQ(logs.count(sg::log::Level::Error), 0u);
}

TEST_F(ScreenFittingTest, CameraRatioReportsAMissingViewOrCamera) {
  world->setScreenSize(540, 960);
  sg::GameObject* o = world->create("Camera");
  o->addComponent<sg::Camera>()->fieldOfView = 40.0f;
  o->addComponent<CameraRatio>([](CameraRatio& fit) {
    // At 1.78 the second threshold applies, but the views have no second entry. The error is
    // logged and the field of view stays at 40 instead of falling back to 50.
    fit.ratios = {1.0f, 1.5f};
    fit.viewOfField = {50.0f};
  });
  world->create("NoCamera")->addComponent<CameraRatio>()->ratios = {1.0f};
  world->step();
  EXPECT_FLOAT_EQ(o->getComponent<sg::Camera>()->fieldOfView, 40.0f);
  EXPECT_TRUE(logs.has(sg::log::Level::Error, {"CameraRatio", "viewOfField"}));
  EXPECT_TRUE(logs.has(sg::log::Level::Error, {"NoCamera", "no camera"}));
}

// Background pictures live in an asset folder of the test's own, since only their names matter here.
class BackgroundSetterTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root.write("sprites/bg_high.png", "png");
    root.write("sprites/bg_low.png", "png");
  }

  // The picture the background shows after its first frame on a screen of this size.
  std::string pictureOn(int width, int height) {
    // Set before the object is made, because the setter decides once and then removes itself.
    world->setScreenSize(width, height);
    auto t = sg::Template::parse(nlohmann::json::parse(R"({"objects": [{"name": "Background", "components": [
        {"component": "Image"},
        {"component": "BackgroundSetter", "resolutionMax": 960, "upper": "bg_high", "lower": "bg_low"}]}]})"),
                                 "scene.json", root.path(), world->templates());
    sg::GameObject* o = world->instantiate(*t);
    world->step();
    EXPECT_EQ(o->getComponent<BackgroundSetter>(), nullptr);  // it removes itself
    const sg::Image* image = o->getComponent<sg::Image>();
    EXPECT_NE(image, nullptr);
    const std::string picture = image ? image->sprite.name : "";
    sg::destroy(o);
    world->step();
    return picture;
  }

  sg::testing::ScratchFolder root{"soulgate-bg"};
};

TEST_F(BackgroundSetterTest, LongerSideAtTheLimitGetsTheUpperPicture) {
  EXPECT_EQ(pictureOn(540, 960), "bg_high");
  EXPECT_EQ(pictureOn(960, 540), "bg_high");
  // The limit itself belongs to the upper picture: a longer side of 960 is enough and 959 is not,
  // in either orientation.
  EXPECT_EQ(pictureOn(540, 959), "bg_low");
  EXPECT_EQ(pictureOn(959, 540), "bg_low");
  EXPECT_EQ(pictureOn(1080, 1920), "bg_high");
}

TEST_F(ScreenFittingTest, CameraPoseIsTheCameraOnTheGround) {
  sg::GameObject* rig = world->create("Rig");
  rig->setPosition({1.0f, 5.0f, 0.0f});
  sg::GameObject* camera = world->create("Camera", rig);
  camera->setLocalPosition({2.0f, 3.5f, -4.0f});
  camera->addComponent<CameraController>();
  EXPECT_EQ(LinkManager::camPose.get(), glm::vec3(0.0f));  // not before its first run
  world->step();
  // Rig and camera add up to (3, 8.5, -4) in world space; the height is then replaced by 0.
  EXPECT_EQ(LinkManager::camPose.get(), glm::vec3(3.0f, 0.0f, -4.0f));

  // The pose stays after the camera is gone, until another camera runs.
  sg::destroy(rig);
  world->step();
  EXPECT_EQ(LinkManager::camPose.get(), glm::vec3(3.0f, 0.0f, -4.0f));
  sg::GameObject* low = world->create("Low");
  // A camera below the ground also gives height 0, so the height is set and not merely reduced.
  low->setPosition({-1.0f, -2.0f, 6.0f});
  low->addComponent<CameraController>();
  world->step();
  EXPECT_EQ(LinkManager::camPose.get(), glm::vec3(-1.0f, 0.0f, 6.0f));
}

}  // namespace
