#pragma once
// Runs the game: in a window or headless, interactively or from a script.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFrame.h"
#include "Options.h"
#include "Script.h"
#include "platform/core/Backend.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Input.h"
#include "platform/scene/World.h"

namespace app {

class Runner {
 public:
  explicit Runner(const Options& options);
  ~Runner();
  // Returns the process exit code (0 done; 1 missing scene or asset, bad settings, or a saved file that
  // cannot be used; 2 bad script; 3 a save, a layout or a screenshot of a script run not written).
  int run();

 private:
  int runScript(const std::vector<Command>& script);
  void runInteractive();
  // One frame with this input; false once the window was closed.
  bool frame(sg::InputFrame input);
  bool frames(int count);
  // Draws the frame built last, and tells the page when it is the first one shown.
  void present();
  bool pointer(glm::vec2 from, glm::vec2 to, int moveFrames);
  // A frame's input while nothing new happens: the finger of a press ... release stays where it is.
  sg::InputFrame resting() const;
  // A key down for one frame and up in the next; Key::None is a key without a name.
  bool key(sg::Key key);
  // The steps of a press held across commands.
  bool press(glm::vec2 at);
  bool move(glm::vec2 to, int moveFrames);
  bool release();
  glm::vec2 centreOnScreen(const std::string& path, const std::string& where) const;
  void execute(const Command& c, bool& quit);
  // Saves and stops the clock and the audio until resume(); both may be called more than once.
  void pause();
  void resume();
  // Pauses, and on the desktop waits there until the window is back.
  void goToBackground();

  Options options_;
  std::unique_ptr<sg::Backend> backend_;
  std::unique_ptr<sg::World> world_;
  sg::InputFrame lastInput_;
  std::optional<glm::vec2> held_;  // where the finger of a script's press ... release is
  GameFrame gameFrame_;
  bool closed_ = false;
  bool paused_ = false;
  // The scene loads the page was last told of.
  std::uint64_t sceneLoadsSeen_ = 0;
  // The pictures the last frame built draws that are still downloading: it is shown once they are in.
  std::vector<std::string> waitingFor_;
  bool shownOne_ = false;
  bool drawNext_ = false;  // the list built last is drawn in the next frame, with no step before it
  std::chrono::steady_clock::time_point lastFrameAt_;
  // Of an interactive run in a window without vertical sync, and of a scripted run kept to the clock
  // (--realtime); other scripted runs go as fast as they can.
  sg::FramePacer pacer_{sg::FramePacer::Clock::duration::zero()};
};

}  // namespace app
