#pragma once
// The shipped gate scene over a store of the test's own, played with a finger: taps on the scene or on
// an element where it stands on screen, swipes across the middle of the screen, and the clock run past
// the intro and the pause between souls. What the player meets is read where the player meets it: the
// panels' animations, Satan, the hand, the popup's stars, the main camera's music volume, the store.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gate/CharacterTurn.h"
#include "gate/GameHandler.h"
#include "gate/OpenPlay.h"
#include "platform/EngineFixture.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/ads/MobileAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/render/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "souls/CharacterProperties.h"

namespace gate_testing {

using Store = std::vector<std::pair<std::string, int>>;

class GateTest : public sg::testing::EngineTest {
 protected:
  static constexpr int kGateScene = 1;
  static constexpr int kHomeScene = 0;

  // A new run that opens the gate over a fresh store holding `keys`; the scene's first frame has run.
  void openGate(const Store& keys = {}) {
    prefsFile = openScene(kGateScene, keys);
    world->setFrameSeconds(1.0 / 30.0);
    world->step();
  }
  // Runs the clock until the intro is over and play has started.
  void playIntro() { run(component<OpenPlay>("Intro").intro.length + 0.2); }

  CharacterTurn& turn() { return component<CharacterTurn>("Queue"); }
  GameHandler& game() { return component<GameHandler>("GameHandler"); }
  CharacterProperties& head() {
    CharacterProperties* soul = turn().passers.empty() ? nullptr : turn().passers.front().get();
    if (!soul) throw std::runtime_error("no soul at the head of the queue");
    return *soul;
  }
  bool headMayEnter() { return turn().judge->MakeJugde(head().GetIdCard()); }

  bool flag(const std::string& path, const std::string& parameter) {
    return component<sg::Animator>(path).getBool(parameter);
  }
  bool cardOpen() { return flag("UI/Canvas/Card", "Show"); }
  bool rulesTucked() { return flag("UI/Canvas/Rules", "Show"); }
  bool satanUp() { return flag("UI/Canvas/Satan", "View"); }
  bool handShown() { return object("UI/Canvas/Hand").activeSelf(); }
  bool handPointsLeft() { return flag("UI/Canvas/Hand", "Left"); }
  bool popupUp() { return object("UI/Canvas/Result").localScale().x > 0.0f; }
  float music() { return component<sg::AudioSource>("Main Camera").volume; }
  // The stars lit on the result popup.
  int starsLit() {
    int lit = 0;
    for (const char* star : {"Star1", "Star2", "Star3"})
      lit += component<sg::Image>(std::string("UI/Canvas/Result/Stars/") + star).sprite.name == "ui/star_on";
    return lit;
  }

  // A tap on the scene, where no button is.
  void tapScene() { tap({world->screenWidth() / 2.0f, world->screenHeight() * 0.52f}); }
  // A finger drawn 300 pixels across the middle of the screen: dir < 0 to the left (hell), else right.
  void swipe(int dir) {
    const glm::vec2 from{world->screenWidth() / 2.0f, world->screenHeight() / 2.0f};
    finger(sg::TouchPhase::Began, from);
    for (int i = 1; i <= 10; ++i)
      finger(sg::TouchPhase::Moved, from + glm::vec2(dir < 0 ? -30.0f : 30.0f, 0) * float(i));
    finger(sg::TouchPhase::Ended, from + glm::vec2(dir < 0 ? -300.0f : 300.0f, 0));
    sg::Input::setFrame({});
  }
  // Past the pause after a verdict: the next card is open, or after the last soul the result popup.
  void waitForNextCard() { run(turn().delay + 0.2); }
  // The player's verdict on the head soul, the one the rules give or the other, and the pause after it.
  void judge(bool right) {
    swipe(headMayEnter() == right ? 1 : -1);
    waitForNextCard();
  }
  // Judges every soul of the queue, the first `wrong` of them wrongly, and returns how many were judged;
  // the result popup is up after.
  int playQueue(int wrong = 0) {
    int judged = 0;
    for (; !turn().passers.empty(); ++judged) judge(judged >= wrong);
    return judged;
  }
  // NEXT on the result popup, pressed with a finger.
  void pressNext() {
    tapOn("UI/Canvas/Result/Next");
    world->step();
  }
  // The advertisement card on screen, or nullptr when none is up.
  sg::HouseAdOverlay* advertisement() {
    sg::GameObject* o = dynamic_cast<sg::HouseAdProvider&>(sg::MobileAds::provider()).overlay();
    return o && o->activeInHierarchy() ? o->getComponent<sg::HouseAdOverlay>() : nullptr;
  }
  // Waits until the interstitial may be closed, and closes it with a finger.
  void closeAdvertisement() {
    run(sg::Settings::get().houseAds.interstitialSeconds + 0.2);
    if (sg::HouseAdOverlay* card = advertisement())
      tapOn(*card->closeButton()->gameObject().getComponent<sg::UiRect>());
    world->step();
  }

  // The value saved on disk under `key`, or nothing when the saved file lacks it.
  std::optional<int> saved(const std::string& key) const {
    std::ifstream in(prefsFile);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains(key)) return std::nullopt;
    return doc[key].get<int>();
  }

  std::filesystem::path prefsFile;
};

}  // namespace gate_testing
