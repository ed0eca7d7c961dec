#pragma once
// The real platform: an SDL2 window with an OpenGL ES 3 context (desktop GL 3.3 core where ES is not
// offered), SDL input, SDL_mixer audio and the system's web browser.
#include <SDL.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "AntiAliasing.h"
#include "GlFunctions.h"
#include "GlRenderer.h"
#include "MixerAudio.h"
#include "SdlEventMapper.h"
#include "platform/core/Backend.h"

namespace sg {

class WindowBackend : public Backend {
 public:
  static constexpr int kDefaultWidth = 540;  // portrait, like the phones the game is made for
  static constexpr int kDefaultHeight = 960;
  // Opens a resizable window; `assets` is the folder holding sprites/ and fonts/. Throws
  // std::runtime_error when no window or GL context can be made, or, before any window shows, when the
  // font cannot draw text (TextCache::requireFont). The log says which antialiasing is in use and why.
  WindowBackend(int width, int height, const std::string& title, std::filesystem::path assets,
                const RenderOptions& options = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  int width() const override { return size_.x; }
  int height() const override { return size_.y; }
  // The browser's devicePixelRatio on the web (the canvas's pixels are CSS pixels times it, rounded);
  // 1 on the desktop, whatever the drawable's size.
  float devicePixelRatio() const override;
  // Also shows the frame rendered last (see screenshot()).
  WindowEvents poll(const InputFrame& previous, InputFrame& next) override;
  void render(const DrawList& list) override;
  // The frame from the last render(): it stays in the back buffer until the next poll() shows it, so
  // call this between the two. At any other time it fails with a log line.
  bool screenshot(const std::filesystem::path& file) override;
  std::vector<DrawnText> drawnTexts() const override { return renderer_->drawnTexts(); }
  RenderStats renderStats() const override { return renderer_ ? renderer_->stats() : RenderStats{}; }
  AudioOut& audio() override { return *audio_; }
  bool vsync() const override { return vsync_; }
  // Of the display the window is on now.
  int refreshRate() const override;
  // In a browser, its prefers-reduced-motion media query; on the desktop, no.
  bool prefersReducedMotion() const override;
  // Samples per pixel the frames are drawn with: 0 without multisampling.
  int samples() const { return renderer_ ? renderer_->samples() : 0; }
  AntiAliasing antiAliasing() const { return renderer_->antiAliasing(); }
  // Fragments per pixel that drawing `list` takes (GlRenderer::countOverdraw); the frame waiting to be
  // shown stays as it was.
  double countOverdraw(const DrawList& list);
  // Bytes on the GPU: the pictures and the text page; the buffers frames are drawn into.
  std::size_t textureBytes() const { return renderer_->textureBytes(); }
  std::size_t targetBytes() const { return renderer_->targetBytes(); }

 private:
  bool openWindow(const std::string& title, bool es);
  void close();
  void present();
  glm::ivec2 drawableSize() const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool es_ = false;
  bool vsync_ = false;
  GlFunctions gl_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<AudioOut> audio_;  // SDL_mixer, or silence when no audio device opens
  // Opened beside the window; kept until the window goes, as SDL may still be stopping a driver that
  // found no device.
  std::unique_ptr<MixerAudio::Opening> audioOpening_;
  SdlEventMapper events_;
  glm::ivec2 size_;
  bool frameWaiting_ = false;    // rendered into the back buffer, not swapped yet
  bool flushAfterSwap_ = false;  // the swap itself does not hand the frame to the driver
};

}  // namespace sg
