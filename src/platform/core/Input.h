#pragma once
// What the player's pointer and keys did this frame. Screen positions are in pixels with the origin at
// the bottom left of the window. The backend (window events or a headless script) fills one InputFrame
// per frame; game code only reads.
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace sg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
};

// The keys the game gives a meaning of its own. Android's back key arrives as Escape.
enum class Key { None, Left, Right, Space, Enter, Escape };

// The key of this name ("Left", "Right", "Space", "Enter", "Escape"; any case), or nothing.
std::optional<Key> keyNamed(std::string_view name);
const char* keyName(Key key);

struct InputFrame {
  bool leftHeld = false;      // the left mouse button is down at the end of the frame
  bool leftWentDown = false;  // it was pressed during this frame
  bool leftWentUp = false;    // it was released during this frame
  glm::vec2 mousePosition{0.0f};
  std::vector<Touch> touches;  // oldest finger first
  bool anyKeyHeld = false;     // any key at all, named or not
  // Of the named keys, a bit each (keyBit): those held, a key that went down and up within the frame
  // included, and those that went down during this frame (a key's own repeats are no new press).
  unsigned keysHeld = 0;
  unsigned keysPressed = 0;
  bool otherKeyHeld = false;  // a key that is none of the named ones

  static constexpr unsigned keyBit(Key key) { return key == Key::None ? 0u : 1u << unsigned(key); }
  bool held(Key key) const { return (keysHeld & keyBit(key)) != 0; }
  bool pressed(Key key) const { return (keysPressed & keyBit(key)) != 0; }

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
  static bool keyHeld(Key key);
  static bool keyPressed(Key key);  // went down this frame
  // A key other than the named ones is held.
  static bool otherKey();

  static void setFrame(InputFrame frame);
  static const InputFrame& frame();
};

}  // namespace sg
