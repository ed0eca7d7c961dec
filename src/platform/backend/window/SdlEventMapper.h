#pragma once
// Turns SDL events into the frame's input and the window's transitions. Kept apart from the window so
// it can be fed made-up events in tests.
#include <SDL.h>

#include <glm/vec2.hpp>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Input.h"

namespace sg {

class SdlEventMapper {
 public:
  // Starts a frame from the last one: held button, pointer position and fingers carry over; fingers
  // that ended last frame are gone, the others are Stationary until they move.
  void begin(const InputFrame& previous, InputFrame& next);
  // `window` is the window's size in window pixels; positions come out with the origin bottom left.
  void handle(const SDL_Event& event, glm::ivec2 window, InputFrame& next);
  // What happened to the window since begin(). A trip to the background and back within one frame
  // cancels out.
  WindowEvents events() const;

 private:
  using SdlFinger = std::pair<SDL_TouchID, SDL_FingerID>;
  void fingerDown(const SDL_TouchFingerEvent& e, glm::vec2 position, InputFrame& next);
  void fingerMoved(const SDL_TouchFingerEvent& e, glm::vec2 position, InputFrame& next);
  void fingerUp(const SDL_TouchFingerEvent& e, glm::vec2 position, InputFrame& next);
  void toBackground(InputFrame& next);
  // What the game hears of the key, given by SDL's key code (the layout's, so Enter is Enter anywhere).
  static Key named(SDL_Keycode code);
  void fillKeys(InputFrame& next) const;

  std::map<SdlFinger, int> fingers_;  // fingers now down, by SDL's ids, to the ids the game sees
  std::vector<int> endNextFrame_;     // fingers that began and lifted in one frame: Ended comes next
  std::map<SDL_Scancode, Key> keys_;  // keys now down, Key::None for those without a name
  bool keyWentDown_ = false;          // during this frame
  unsigned namedWentDown_ = 0;        // of the named keys, during this frame
  bool otherWentDown_ = false;
  bool focusLost_ = false;
  bool background_ = false;
  bool backgroundAtBegin_ = false;
  bool quit_ = false;
};

}  // namespace sg
