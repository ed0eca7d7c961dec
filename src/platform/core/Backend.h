#pragma once
// What the engine needs of a platform: input each frame, drawing, audio and the window's state.
// The headless backend answers with nothing; the window backend uses SDL2, OpenGL ES 3 and SDL_mixer.
#include <filesystem>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "Input.h"

namespace sg {

struct DrawList;  // the frame's picture, built above the engine core

// What drawing the last frame cost the GPU: the draw calls issued, the triangles they drew, the
// batches of pieces whose vertex buffer had to be built again, and the opaque pieces left out because
// they would not have shown.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int batchesRebuilt = 0;
  int piecesHidden = 0;
};

// Where a renderer drew the ink of one text item, in the list's interface units (x, y of the lower left
// corner, width, height), for layout checks; empty for items that are no text or drew nothing.
struct DrawnText {
  glm::vec4 ink{0.0f};
  bool splitWord = false;     // a word was wider than the item's rectangle, so the wrap cut it in two
  bool missingGlyph = false;  // the font lacks a character of the text, which shows as a box or nothing
};

// Playback of the audio sources of the scene. Sources are identified by the engine's component ids.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // clip: full path of a sound file (Ogg Vorbis or WAV); seconds: its length, 0 when not known. Starts from
  // the beginning, replacing what the source played.
  virtual void play(unsigned source, const std::filesystem::path& clip, double seconds, bool loop,
                    float volume) = 0;
  virtual void stop(unsigned source) = 0;
  virtual void setVolume(unsigned source, float volume) = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
};

struct WindowEvents {
  bool quit = false;        // the window was closed
  bool background = false;  // minimised or sent to the background this frame
  bool foreground = false;  // came back this frame
  bool focusLost = false;   // another window took the keyboard this frame
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The window's size in window pixels: the screen pixels the game lays out and reads input in.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // How many of the device's pixels one window pixel spans: 1 on the desktop, where a window pixel is
  // a pixel of the screen; in a browser the window is measured in CSS pixels, devicePixelRatio each.
  virtual float devicePixelRatio() const { return 1.0f; }
  // Reads the platform's events into the frame's input, carrying held state over from `previous`.
  virtual WindowEvents poll(const InputFrame& previous, InputFrame& next) = 0;
  virtual void render(const DrawList& list) = 0;
  // Writes what the window shows now as a PNG. False (with a log line) when it cannot.
  virtual bool screenshot(const std::filesystem::path& file) = 0;
  // The texts of the last render(), parallel to its list's ui items; empty where nothing is drawn.
  virtual std::vector<DrawnText> drawnTexts() const { return {}; }
  // Of the last render(); zeros where nothing is drawn.
  virtual RenderStats renderStats() const { return {}; }
  virtual AudioOut& audio() = 0;
  // Whether showing a frame waits for the display's next refresh (vertical sync).
  virtual bool vsync() const { return false; }
  // How many frames a second the display shows; 0 when it is not known.
  virtual int refreshRate() const { return 0; }
  // Whether the player asked the platform for less motion (a browser's prefers-reduced-motion).
  virtual bool prefersReducedMotion() const { return false; }
};

}  // namespace sg
