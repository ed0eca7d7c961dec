#pragma once
// The built-in provider's full-screen card: a backdrop that catches every press (nothing under it can
// be tapped), a promotional text, a countdown and a close button, on a canvas drawn over the game.
// Rewarded: the reward is earned when the countdown ends; closing before that ("Skip") earns nothing.
// Interstitial: the close button appears when the countdown ends. Between showings the object is
// inactive. The children are built on creation; the layout is in reference units (1080 x 1920). The
// card shows the settings' picture when the sprite exists, else the game's name.
#include <functional>

#include "platform/scene/Component.h"

namespace sg {

class Button;
class Slider;
class Text;

class HouseAdOverlay : public Component {
 public:
  static const ComponentType& staticType();
  static constexpr int kSortOrder = 30000;  // over every canvas of the game

  // Shows the card. `rewarded` runs once when a rewarded countdown ends; `closed` when the card goes.
  void begin(bool isRewarded, double seconds, std::function<void()> rewarded, std::function<void()> closed);
  // What the close button does.
  void close();
  bool isRewarded() const { return isRewarded_; }
  Button* closeButton() const { return closeButton_; }
  Text* countdownText() const { return countdown_; }

 protected:
  void onCreated() override;
  void onFrame() override;

 private:
  void refresh();

  Text* countdown_ = nullptr;
  Slider* countdownBar_ = nullptr;
  Text* closeLabel_ = nullptr;
  Button* closeButton_ = nullptr;
  bool isRewarded_ = false;
  bool rewardGiven_ = false;
  double remaining_ = 0.0;
  double seconds_ = 0.0;
  std::function<void()> rewarded_;
  std::function<void()> closed_;
};

}  // namespace sg
