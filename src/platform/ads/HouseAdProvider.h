#pragma once
// The built-in advertisement provider: no network, our own promotional card. Loads complete after the
// settings' latency (or fail, or never complete, as the settings say, for tests). Showing puts a
// full-screen card over the game (HouseAdOverlay, on a root object kept across scene loads). A show
// asked for while a card is up waits until that card is closed.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "AdProvider.h"
#include "platform/scene/Handle.h"

namespace sg {

class GameObject;

class HouseAdProvider : public AdProvider {
 public:
  void initialize(std::function<void()> done) override;
  void load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> done) override;
  void show(AdFormat format, const std::string& unitId, std::function<void()> rewarded,
            std::function<void()> closed) override;

  // The card's root object, once a card has been shown in this world (tests look inside it).
  GameObject* overlay() const { return overlay_.get(); }

 private:
  struct Showing {
    AdFormat format;
    std::function<void()> rewarded;
    std::function<void()> closed;
  };
  void startNext();
  GameObject* ensureOverlay();

  Handle<GameObject> overlay_;
  std::deque<Showing> waiting_;
  bool showing_ = false;
  // The card's close callback reaches this provider only while it lives (it can be replaced mid-run).
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sg
