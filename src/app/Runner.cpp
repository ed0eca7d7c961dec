#include "Runner.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <thread>

#include "GameComponents.h"
#include "LayoutReport.h"
#include "gate/PauseMenu.h"
#include "gate/SettingSwitch.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/window/WindowBackend.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/PageEvents.h"
#include "platform/core/Random.h"
#include "platform/core/Stage.h"
#include "platform/render/BuiltinComponents.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Dump.h"
#include "platform/scene/LaterFiles.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace app {

namespace {
constexpr const char* kDebugOverlay = "templates/debug_overlay";

// A missing scene or asset: exit code 1.
class AssetMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A file the run was asked to write could not be written: exit code 3.
class NotWritten : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Before anything loads: a game missing a file of its shipped scenes or its font would start and then
// show nothing or fail at a tap, so it refuses to start and says what is gone.
void checkInstall(const std::filesystem::path& assets) {
  const std::vector<std::string> missing = sg::missingNeededFiles(assets);
  if (missing.empty()) return;
  constexpr size_t kShown = 12;
  std::string names;
  for (size_t i = 0; i < missing.size() && i < kShown; ++i) names += (i ? ", " : "") + missing[i];
  if (missing.size() > kShown) names += " and " + std::to_string(missing.size() - kShown) + " more";
  throw AssetMissing("the game's files are incomplete (reinstall or rebuild it); missing from " +
                     assets.string() + ": " + names);
}

// The files of pictures the list draws that are still downloading, relative to the assets folder.
std::vector<std::string> picturesComing(sg::World& world, const sg::DrawList& list, bool sidesShown) {
  std::vector<std::string> out;
  const sg::AtlasIndex* atlas = nullptr;
  try {
    atlas = &world.templates().atlas();
  } catch (const std::exception&) {
    // An atlas index that does not read: every picture is taken as a file of its own (the renderer
    // says what is wrong).
  }
  const auto& root = world.assetRoot();
  const auto note = [&](const std::string& sprite) {
    if (sprite.empty()) return;
    const sg::AtlasSprite* packed = atlas ? atlas->find(sprite) : nullptr;
    const auto file =
        packed ? root / "sprites" / atlas->pages()[size_t(packed->page)].file : sg::spriteFile(root, sprite);
    if (!sg::LaterFiles::coming(file)) return;
    const std::string relative = file.lexically_relative(root).generic_string();
    if (std::find(out.begin(), out.end(), relative) == out.end()) out.push_back(relative);
  };
  if (sidesShown) note(list.sides.sprite);
  for (const auto& camera : list.cameras)
    for (const auto& picture : camera.pictures) note(picture.sprite);
  for (const auto& item : list.ui)
    if (item.kind == sg::UiItem::Kind::Image) note(item.sprite);
  return out;
}
}  // namespace

Runner::Runner(const Options& options) : options_(options) {}

Runner::~Runner() {
  sg::page::setVisibilityHandlers({}, {});
  sg::page::setDumpSource({});
  world_.reset();
  backend_.reset();
}

int Runner::run() {
  try {
    const auto assets = sg::findAssetRoot();
    if (assets.empty()) throw AssetMissing("cannot find the game's assets folder beside the executable");
    sg::LaterFiles::load(assets);
    checkInstall(assets);
    sg::registerBuiltinComponents();
    registerGameComponents();

    // Before any window: a second copy of the game on the same saved file stops here.
    const std::filesystem::path prefsFile = options_.prefs ? *options_.prefs : sg::Prefs::defaultPath();
    sg::Prefs::claim(prefsFile);

    std::vector<Command> script;
    if (options_.script) script = loadScript(*options_.script);

    if (options_.headless) {
      backend_ = std::make_unique<sg::HeadlessBackend>(options_.width, options_.height);
    } else {
      backend_ = std::make_unique<sg::WindowBackend>(options_.width, options_.height, "Soulgate", assets,
                                                     options_.render);
    }
    sg::WorldConfig config;
    config.assetRoot = assets;
    config.frameSeconds = options_.frameSeconds.value_or(1.0 / 60.0);
    const sg::Stage stage = sg::Stage::fit(backend_->width(), backend_->height());
    config.screenWidth = stage.size.x;
    config.screenHeight = stage.size.y;
    config.devicePixelRatio = backend_->devicePixelRatio();
    world_ = std::make_unique<sg::World>(config);  // resets static state: everything else comes after
    world_->setWindowMargins(stage.margins());
    world_->setAudio(&backend_->audio());
    sg::Settings::load(options_.settings ? *options_.settings : assets / "settings.json");
    sg::Random::seed(options_.seed ? *options_.seed
                                   : int(std::chrono::steady_clock::now().time_since_epoch().count()));
    sg::Prefs::open(prefsFile, savedValueFloors());
    SettingSwitch::reducedMotionByDefault = backend_->prefersReducedMotion();
    SettingSwitch::ApplyMotion();

    if (!world_->hasScene(options_.scene))
      throw AssetMissing("there is no scene with build index " + std::to_string(options_.scene));
    world_->loadSceneNow(options_.scene);
    if (options_.debug) {
      // The overlays live across scene switches, over everything the scenes draw.
      if (sg::GameObject* overlay = world_->instantiate(kDebugOverlay)) world_->keepAcrossLoads(overlay);
    }

    int code = 0;
    if (options_.script) {
      code = runScript(script);
    } else {
      runInteractive();
    }
    sg::Prefs::save();
    // A player sees the notice; a script's caller has only the exit code to tell it progress was lost.
    if (options_.script && sg::Prefs::failedSaves() > 0) {
      const std::string& problem = sg::Prefs::saveProblem();
      throw NotWritten(std::to_string(sg::Prefs::failedSaves()) + " saves of progress failed" +
                       (problem.empty() ? std::string(" (the last one worked)") : "; " + problem));
    }
    return code;
  } catch (const NotWritten& e) {
    std::cerr << "soulgate: " << e.what() << "\n";
    return 3;
  } catch (const ScriptError& e) {
    std::cerr << "soulgate: script error: " << e.what() << "\n";
    return 2;
  } catch (const sg::SceneError& e) {
    std::cerr << "soulgate: " << e.what() << "\n";
    return 1;
  } catch (const sg::SettingsError& e) {
    std::cerr << "soulgate: bad settings: " << e.what() << "\n";
    return 1;
  } catch (const AssetMissing& e) {
    std::cerr << "soulgate: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "soulgate: " << e.what() << "\n";
    return 1;
  }
}

bool Runner::frame(sg::InputFrame input) {
  sg::InputFrame polled;
  const sg::WindowEvents events = backend_->poll(lastInput_, polled);
  if (events.quit) closed_ = true;
  if (events.focusLost && options_.focusPause.value_or(!options_.script)) PauseMenu::AppAway();
  if (events.background) goToBackground();
  if (events.foreground) resume();
  if (closed_) return false;
  // A frame that draws a picture still downloading is shown once the picture is in; until then the
  // world waits, and the page shows its loading bar over the last frame shown.
  if (!waitingFor_.empty()) {
    if (std::any_of(waitingFor_.begin(), waitingFor_.end(),
                    [&](const std::string& f) { return sg::LaterFiles::coming(world_->assetRoot() / f); }))
      return true;
    waitingFor_.clear();
    sg::page::waitForFiles({});
    present();
    return true;
  }
  if (drawNext_) {
    drawNext_ = false;
    present();
    return true;
  }
  if (!options_.script) input = polled;
  lastInput_ = input;
  if (options_.realtime)
    if (const auto wait = pacer_.waitBefore(sg::FramePacer::Clock::now()); wait > wait.zero())
      std::this_thread::sleep_for(wait);
  const sg::Stage stage = sg::Stage::fit(backend_->width(), backend_->height());
  const sg::DrawList& list = gameFrame_.run(*world_, stage, input, backend_->devicePixelRatio());
  if (world_->sceneLoads() != sceneLoadsSeen_) {
    sceneLoadsSeen_ = world_->sceneLoads();
    sg::page::sceneStarted(world_->sceneIndex());
  }
  if (!options_.headless && sg::LaterFiles::anyComing()) {
    // The sides are drawn only beside a stage narrower than the window (see GlRenderer).
    waitingFor_ = picturesComing(*world_, list, list.stageOrigin != glm::ivec2(0));
    if (!waitingFor_.empty()) {
      sg::log::info("Waiting for " + std::to_string(waitingFor_.size()) + " pictures to download, " +
                    waitingFor_.front() + " first");
      sg::page::waitForFiles(waitingFor_);
      return true;
    }
  }
  // In a browser the first frame's step (every first run; on a fresh start the hand-over to the gate,
  // which builds the whole gate) and its drawing (every picture and text of the frame made) would be one
  // long task with the page unable to answer: its drawing goes in the next browser frame, which shows
  // the list built here, the world waiting meanwhile as it does for a picture still downloading.
  if (sg::kMainLoopOutlivesMain && !options_.script && !shownOne_) {
    drawNext_ = true;
    return true;
  }
  present();
  return true;
}

void Runner::present() {
  if (!options_.headless) backend_->render(gameFrame_.list());
  world_->setRenderStats(backend_->renderStats());
  if (!shownOne_) {
    shownOne_ = true;
    sg::page::firstFrameShown();
  }
}

bool Runner::frames(int count) {
  for (int i = 0; i < count; ++i)
    if (!frame(resting())) return false;
  return true;
}

sg::InputFrame Runner::resting() const {
  sg::InputFrame in;
  if (!held_) return in;
  in.leftHeld = true;
  in.mousePosition = *held_;
  in.touches = {{0, sg::TouchPhase::Stationary, *held_}};
  return in;
}

bool Runner::key(sg::Key key) {
  sg::InputFrame down = resting();
  down.anyKeyHeld = true;
  down.keysHeld = down.keysPressed = sg::InputFrame::keyBit(key);
  down.otherKeyHeld = key == sg::Key::None;
  return frame(down) && frame(resting());
}

bool Runner::press(glm::vec2 at) {
  sg::InputFrame in;
  in.leftWentDown = in.leftHeld = true;
  in.mousePosition = at;
  in.touches = {{0, sg::TouchPhase::Began, at}};
  held_ = at;
  return frame(in);
}

bool Runner::move(glm::vec2 to, int moveFrames) {
  const glm::vec2 from = held_.value_or(to);
  for (int i = 1; i <= moveFrames; ++i) {
    held_ = from + (to - from) * (float(i) / float(moveFrames));
    sg::InputFrame in = resting();
    if (*held_ != from) in.touches.front().phase = sg::TouchPhase::Moved;
    if (!frame(in)) return false;
  }
  return true;
}

bool Runner::release() {
  sg::InputFrame up;
  up.leftWentUp = true;
  up.mousePosition = held_.value_or(lastInput_.mousePosition);
  up.touches = {{0, sg::TouchPhase::Ended, up.mousePosition}};
  held_.reset();
  return frame(up);
}

// Press at `from`, move to `to` over moveFrames frames, release there. The press is reported as the
// mouse and as the first touch, as a phone reports a finger to the game.
bool Runner::pointer(glm::vec2 from, glm::vec2 to, int moveFrames) {
  sg::InputFrame in;
  in.leftWentDown = in.leftHeld = true;
  in.mousePosition = from;
  in.touches = {{0, sg::TouchPhase::Began, from}};
  if (!frame(in)) return false;
  for (int i = 1; i <= moveFrames; ++i) {
    const glm::vec2 at = from + (to - from) * (float(i) / float(moveFrames));
    sg::InputFrame move;
    move.leftHeld = true;
    move.mousePosition = at;
    move.touches = {{0, at == from ? sg::TouchPhase::Stationary : sg::TouchPhase::Moved, at}};
    if (!frame(move)) return false;
  }
  sg::InputFrame up;
  up.leftWentUp = true;
  up.mousePosition = to;
  up.touches = {{0, sg::TouchPhase::Ended, to}};
  return frame(up);
}

// The window pixel at the centre of the rectangle that the object at `path` covers on screen now.
glm::vec2 Runner::centreOnScreen(const std::string& path, const std::string& where) const {
  const sg::GameObject* o = world_->findByPath(path);
  if (!o) throw ScriptError(where + ": no object at '" + shownWord(path) + "'");
  const sg::UiRect* rect = o->getComponent<sg::UiRect>();
  if (!rect) throw ScriptError(where + ": '" + shownWord(path) + "' has no UiRect to tap");
  const glm::vec4 r = rect->screenRect(world_->screenWidth(), world_->screenHeight());
  if (!o->activeInHierarchy() || r.z <= 0.0f || r.w <= 0.0f)
    sg::log::warning(where + ": '" + shownWord(path) + "' is not on screen; tapped where it would be");
  const sg::Stage stage = sg::Stage::fit(backend_->width(), backend_->height());
  return glm::vec2(stage.origin) + glm::vec2(r.x + r.z / 2.0f, r.y + r.w / 2.0f);
}

void Runner::execute(const Command& c, bool& quit) {
  const std::string where =
      (options_.script ? options_.script->string() : "script") + ":" + std::to_string(c.line);
  const glm::vec2 centre{backend_->width() / 2.0f, backend_->height() / 2.0f};
  bool open = true;
  switch (c.kind) {
    case Command::Kind::Wait: {
      // With a very short --dt a long wait is more frames than can be counted.
      const double count = std::ceil(c.seconds / world_->frameSeconds() - sg::Time::kSlack);
      if (!(count <= double(std::numeric_limits<int>::max())))
        throw ScriptError(where + ": wait " + std::to_string(c.seconds) + " is too many frames at this --dt");
      open = frames(int(count));
      break;
    }
    case Command::Kind::Frames:
      open = frames(c.count);
      break;
    case Command::Kind::Tap:
      open = pointer({c.x1, c.y1}, {c.x1, c.y1}, 0);
      break;
    case Command::Kind::TapObject: {
      const glm::vec2 at = centreOnScreen(c.text, where);
      open = pointer(at, at, 0);
      break;
    }
    case Command::Kind::Drag:
      open = pointer({c.x1, c.y1}, {c.x2, c.y2}, c.count);
      break;
    case Command::Kind::Swipe: {
      glm::vec2 delta{0.0f};
      if (c.text == "left") delta = {-300.0f, 0.0f};
      if (c.text == "right") delta = {300.0f, 0.0f};
      if (c.text == "up") delta = {0.0f, 300.0f};
      if (c.text == "down") delta = {0.0f, -300.0f};
      open = pointer(centre, centre + delta, 10);
      break;
    }
    case Command::Kind::Click: {
      sg::GameObject* o = world_->findByPath(c.text);
      if (!o) throw ScriptError(where + ": no object at '" + shownWord(c.text) + "'");
      sg::Button* b = o->getComponent<sg::Button>();
      if (!b) throw ScriptError(where + ": '" + shownWord(c.text) + "' has no Button");
      if (b->canBeClicked()) {
        b->click();
      } else {
        sg::log::warning(where + ": '" + shownWord(c.text) +
                         "' cannot be clicked now (inactive, disabled or not interactable)");
      }
      break;
    }
    case Command::Kind::Key:
      open = key(c.key);
      break;
    case Command::Kind::Press:
      open = press({c.x1, c.y1});
      break;
    case Command::Kind::Move:
      open = move({c.x1, c.y1}, c.count);
      break;
    case Command::Kind::Release:
      open = release();
      break;
    case Command::Kind::Scene:
      if (!world_->hasScene(c.count))
        throw AssetMissing(where + ": there is no scene with build index " + std::to_string(c.count));
      world_->loadSceneNow(c.count);
      break;
    case Command::Kind::Dump:
      std::cout << sg::dumpWorld(*world_) << std::endl;
      break;
    case Command::Kind::Shot:
      if (options_.headless) {
        sg::log::warning(where + ": shot needs a window; skipped");
      } else if (!backend_->screenshot(c.text)) {
        throw NotWritten(where + ": the screenshot " + c.text + " could not be written");
      }
      break;
    case Command::Kind::Layout: {
      const std::string text = layoutReport(*world_, gameFrame_.list(), backend_->drawnTexts(),
                                            {backend_->width(), backend_->height()})
                                   .dump(1) +
                               "\n";
      errno = 0;
      std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
      if (out) out << text;
      if (out) out.close();
      if (!out) {
        const std::string why = errno != 0 ? ": " + std::string(std::strerror(errno)) : "";
        throw NotWritten(where + ": the layout " + c.text + " could not be written" + why);
      }
      break;
    }
    case Command::Kind::Quit:
      quit = true;
      break;
  }
  if (!open) quit = true;
}

int Runner::runScript(const std::vector<Command>& script) {
  bool quit = false;
  if (options_.realtime)
    pacer_ = sg::FramePacer(std::chrono::duration_cast<sg::FramePacer::Clock::duration>(
        std::chrono::duration<double>(world_->frameSeconds())));
  for (const Command& c : script) {
    execute(c, quit);
    if (quit) break;
  }
  // The last frame rendered waits for the next poll to be shown; a window that closes now shows it
  // first, as the end of what the script did.
  if (!options_.headless && !closed_) {
    sg::InputFrame ignored;
    backend_->poll(lastInput_, ignored);
  }
  return 0;
}

void Runner::runInteractive() {
  const bool fixed = options_.frameSeconds.has_value();
  lastFrameAt_ = std::chrono::steady_clock::now();
  sg::page::setVisibilityHandlers([this] { pause(); }, [this] { resume(); });
  sg::page::setDumpSource([this] { return sg::dumpWorld(*world_); });
  // The browser calls each frame when the page is to be drawn, and nothing in a frame may block it.
  if (!sg::kMainLoopOutlivesMain)
    pacer_ = sg::FramePacer(sg::FramePacer::interval(backend_->vsync(), backend_->refreshRate()));
  sg::runMainLoop([this, fixed] {
    if (closed_) return false;
    if (paused_) return true;  // a hidden page: the clock stands still
    if (const auto wait = pacer_.waitBefore(sg::FramePacer::Clock::now()); wait > wait.zero())
      std::this_thread::sleep_for(wait);
    if (!fixed) {
      const auto now = std::chrono::steady_clock::now();
      // A long hitch (a debugger, a slow disk) must not turn into one giant step.
      const double dt = std::min(std::chrono::duration<double>(now - lastFrameAt_).count(), 0.1);
      lastFrameAt_ = now;
      world_->setFrameSeconds(std::max(dt, 1e-4));
    }
    return frame({});
  });
}

void Runner::pause() {
  if (paused_) return;
  paused_ = true;
  // On coming back the player finds the gate paused, not a soul judged by the clock meanwhile.
  PauseMenu::AppAway();
  sg::Prefs::save();
  backend_->audio().pauseAll();
}

void Runner::resume() {
  if (!paused_) return;
  paused_ = false;
  backend_->audio().resumeAll();
  // The time spent away is not game time.
  lastFrameAt_ = std::chrono::steady_clock::now();
}

void Runner::goToBackground() {
  pause();
  // In a browser the page's return (or the window's shown event) resumes; waiting here would block it.
  if (sg::kMainLoopOutlivesMain) return;
  // The clock stands still until the game comes back.
  for (;;) {
    sg::InputFrame ignored;
    const sg::WindowEvents e = backend_->poll(lastInput_, ignored);
    if (e.quit) {
      closed_ = true;
      break;
    }
    if (e.foreground) break;
    SDL_Delay(20);
  }
  resume();
}

}  // namespace app
