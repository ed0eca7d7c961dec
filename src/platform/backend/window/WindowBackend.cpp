#include "WindowBackend.h"

#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include <cstring>
#include <stdexcept>
#include <vector>

#include "LeakCheck.h"
#include "MixerAudio.h"
#include "platform/core/Log.h"
#include "platform/core/SilentAudio.h"
#include "platform/scene/Assets.h"
#include "platform/store/Url.h"

namespace sg {

namespace {

// Why the frames get the antialiasing they get, for the log.
std::string antiAliasingLine(AntiAliasing used, AntiAliasing wanted, bool forced, bool software,
                             int samples) {
  const char* why = forced     ? "asked for with --aa"
                    : software ? "chosen for a software renderer"
                               : "chosen for a hardware renderer";
  std::string line = "antialiasing ";
  line.append(nameOf(used));
  if (used == AntiAliasing::Msaa) line.append(" ").append(std::to_string(samples)).append("x");
  line.append(" (");
  if (used != wanted) line.append(nameOf(wanted)).append(" ");
  line.append(why);
  if (used != wanted) line.append(", which does not work here");
  return line.append(")");
}

}  // namespace

WindowBackend::WindowBackend(int width, int height, const std::string& title, std::filesystem::path assets,
                             const RenderOptions& options)
    : size_(width, height) {
  // Before anything shows: a game without its texts cannot be played.
  TextCache::requireFont(assets / kFontFile);
  // Phones report a touch also as a mouse press, which the game handles; a mouse must not fake fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("SDL video did not start: ") + SDL_GetError());
  }
  // With no display answering, SDL falls back to a driver that draws into memory, and the game would
  // run at full speed with nothing shown. That is only right when the user asked for such a driver.
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(
        "there is no display to open a window on (no X11 or Wayland server answers; DISPLAY is " +
        std::string(SDL_getenv("DISPLAY") ? "\"" + std::string(SDL_getenv("DISPLAY")) + "\"" : "not set") +
        "). To play without a window, run with --headless --script FILE.");
  }
  audioOpening_ = std::make_unique<MixerAudio::Opening>();  // beside the window and its context
  try {
    // The window itself is single-sampled and has no depth buffer: the renderer draws into buffers of
    // its own, multisampled where that is chosen, which cost less than a multisampled window.
    if (!openWindow(title, true) && !openWindow(title, false)) {
      throw std::runtime_error(std::string("No OpenGL ES 3.0 or OpenGL 3.3 window: ") + SDL_GetError());
    }
    flushAfterSwap_ = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) log::info(std::string("No vertical sync: ") + SDL_GetError());
    gl_ = GlFunctions::load();
    const std::string renderer = currentRenderer(gl_);
    const AntiAliasing wanted = options.antiAliasing.value_or(antiAliasingFor(renderer));
    renderer_ = std::make_unique<GlRenderer>(gl_, es_, assets, wanted);
    renderer_->showOverdraw(options.showOverdraw);
    log::info(std::string("GL: ") + reinterpret_cast<const char*>(gl_.GetString(GL_VERSION)) + " on " +
              renderer + ", " +
              antiAliasingLine(renderer_->antiAliasing(), wanted, options.antiAliasing.has_value(),
                               isSoftwareRenderer(renderer), renderer_->samples()));
    keepLibrariesForLeakCheck();
  } catch (...) {
    audioOpening_.reset();
    close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw;
  }
  SDL_GetWindowSize(window_, &size_.x, &size_.y);
  audio_ = audioOpening_->take();
  if (!audio_) audio_ = std::make_unique<SilentAudio>();
  setUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::warning("Could not open " + url + ": " + SDL_GetError());
    return false;
  });
}

WindowBackend::~WindowBackend() {
  setUrlOpener(nullptr);
  // The player sees the window go at once.
  MixerAudio::closeWhile(std::move(audio_), [this] {
    close();
    audioOpening_.reset();
  });
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowBackend::openWindow(const std::string& title, bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // SDL asks for 16 bits unless told otherwise
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Each kind of context may need its own window (EGL or GLX underneath), so both are made afresh.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.x, size_.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    log::info(std::string(es ? "No OpenGL ES 3.0 context: " : "No OpenGL 3.3 core context: ") +
              SDL_GetError());
    close();
    return false;
  }
  es_ = es;
  return true;
}

// Frees what the constructor got so far; GL objects go while their context is still there.
void WindowBackend::close() {
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void WindowBackend::present() {
  if (!frameWaiting_) return;
  SDL_GL_SwapWindow(window_);
  // SDL's offscreen driver swaps an EGL pbuffer, which submits nothing: Mesa then keeps every frame's
  // queued drawing and the buffers it uses (about 1.4 MB a frame at 540x960) until something flushes.
  if (flushAfterSwap_) gl_.Flush();
  frameWaiting_ = false;
}

int WindowBackend::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

glm::ivec2 WindowBackend::drawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float WindowBackend::devicePixelRatio() const {
#ifdef __EMSCRIPTEN__
  return float(emscripten_get_device_pixel_ratio());
#else
  return 1.0f;
#endif
}

bool WindowBackend::prefersReducedMotion() const {
#ifdef __EMSCRIPTEN__
  // clang-format off
  return EM_ASM_INT({
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
  }) != 0;
  // clang-format on
#else
  return false;
#endif
}

WindowEvents WindowBackend::poll(const InputFrame& previous, InputFrame& next) {
  present();
  events_.begin(previous, next);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      size_ = {event.window.data1, event.window.data2};
    }
    events_.handle(event, size_, next);
  }
  SDL_GetWindowSize(window_, &size_.x, &size_.y);
  return events_.events();
}

void WindowBackend::render(const DrawList& list) {
  present();  // a frame rendered without a poll() since is shown first, never lost
  renderer_->render(list, drawableSize(), size_);
  frameWaiting_ = true;
}

double WindowBackend::countOverdraw(const DrawList& list) {
  return renderer_->countOverdraw(list, drawableSize(), size_);
}

bool WindowBackend::screenshot(const std::filesystem::path& file) {
  if (!frameWaiting_) {
    log::error("No screenshot: no frame was rendered since the last one was shown");
    return false;
  }
  const glm::ivec2 size = drawableSize();
  if (size.x <= 0 || size.y <= 0) {
    log::error("No screenshot: the window shows nothing while minimised");
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!image) {
    log::error(std::string("No screenshot: ") + SDL_GetError());
    return false;
  }
  // GL's rows run bottom up, an image's top down. The window is opaque whatever alpha the buffer holds.
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y) {
    auto* target = static_cast<unsigned char*>(image->pixels) + static_cast<std::size_t>(y) * image->pitch;
    std::memcpy(target, pixels.data() + (size.y - 1 - y) * row, row);
    for (std::size_t x = 3; x < row; x += 4) target[x] = 255;
  }
  const bool saved = IMG_SavePNG(image, file.c_str()) == 0;
  if (!saved) log::error("Screenshot not saved to " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(image);
  return saved;
}

}  // namespace sg
