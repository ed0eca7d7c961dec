#pragma once
// What the player's pointer and keys did this frame. Screen positions are in pixels with the origin at
// the bottom left of the window. The backend (window events or a headless script) fills one InputFrame
// per frame; game code only reads.
#include <glm/vec2.hpp>
#include <vector>

namespace sg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
};

struct InputFrame {
  bool leftHeld = false;      // the left mouse button is down at the end of the frame
  bool leftWentDown = false;  // it was pressed during this frame
  bool leftWentUp = false;    // it was released during this frame
  glm::vec2 mousePosition{0.0f};
  std::vector<Touch> touches;  // oldest finger first
  bool anyKeyHeld = false;

  // Nothing pressed, held or touched: only the pointer's resting place.
  bool idle() const { return !leftHeld && !leftWentDown && !leftWentUp && touches.empty() && !anyKeyHeld; }
};

class Input {
 public:
  // Only mouse button 0 (the left one) exists on our platforms; other buttons read as never pressed.
  static bool mouseButtonDown(int button);
  static bool mouseButtonUp(int button);
  static bool mouseButton(int button);
  static glm::vec2 mousePosition();
  static int touchCount();
  static const Touch& touch(int index);
  static const std::vector<Touch>& touches();
  static bool anyKey();

  static void setFrame(InputFrame frame);
  static const InputFrame& frame();
};

}  // namespace sg
