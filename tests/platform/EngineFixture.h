#pragma once
// A fresh world per test, and a component that records its callbacks, for the engine's own tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "platform/LogCapture.h"
#include "platform/core/Input.h"
#include "platform/render/BuiltinComponents.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Event.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiRect.h"

namespace sg::testing {

// Every callback of every Recorder lands here as "<label>.<callback>".
inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Recorder : public Component {
 public:
  static const ComponentType& staticType();

  std::string label = "?";
  Handle<GameObject> other;
  Handle<Recorder> peer;
  std::string throwIn;  // name of a callback that throws

  // Optional extra behaviour per callback, for tests that act from inside one.
  std::function<void(Recorder&)> whenFirstRun, whenFrame, whenDestroyed;

 protected:
  void note(const char* what) {
    journal().push_back(label + "." + what);
    if (throwIn == what) throw std::runtime_error(label + " failed in " + what);
  }
  void onCreated() override { note("created"); }
  void onEnabled() override { note("enabled"); }
  void onFirstRun() override {
    note("firstRun");
    if (whenFirstRun) whenFirstRun(*this);
  }
  void onFrame() override {
    note("frame");
    if (whenFrame) whenFrame(*this);
  }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override {
    note("destroyed");
    if (whenDestroyed) whenDestroyed(*this);
  }
};

inline const ComponentType& Recorder::staticType() {
  static const auto type = ComponentType::of<Recorder>("Recorder", [](Fields<Recorder>& f) {
    f.field("label", &Recorder::label);
    f.field("other", &Recorder::other);
    f.field("peer", &Recorder::peer);
    f.field("throwIn", &Recorder::throwIn);
  });
  return type;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerBuiltinComponents();
    app::registerGameComponents();
    ComponentRegistry::add(Recorder::staticType());
    journal().clear();
    newWorld();
  }
  void TearDown() override {
    world.reset();
    removePrefs();
  }

  // A new world over the asset folder `root`, as a scene change or a new run makes it: the old world goes
  // first, and the new one puts static state back to launch values.
  void newWorld(const std::filesystem::path& root = SOULGATE_TEST_ASSETS) {
    world.reset();
    WorldConfig config;
    config.assetRoot = root;
    world = std::make_unique<World>(config);
  }

  // Points the preference store at an empty file of this test's own, removed afterwards. A file taken
  // earlier in the test goes at once.
  std::filesystem::path useFreshPrefs() {
    removePrefs();
    prefsFile_ = std::filesystem::temp_directory_path() / ("sg-test-prefs-" + std::to_string(::getpid()) +
                                                           "-" + std::to_string(++prefsCount_) + ".json");
    std::filesystem::remove(prefsFile_);
    Prefs::open(prefsFile_);
    return prefsFile_;
  }

  // The journal so far, then cleared.
  std::vector<std::string> take() {
    auto out = journal();
    journal().clear();
    return out;
  }
  // Runs `seconds` of game time forward, in the nearest whole number of frames.
  void run(double seconds) {
    const int frames = int(seconds / world->frameSeconds() + 0.5);
    for (int i = 0; i < frames; ++i) world->step();
  }
  // One frame with this input.
  void stepWith(const InputFrame& in) {
    Input::setFrame(in);
    world->step();
  }
  // One frame of a finger at `at`, reported as the mouse too, as phones do.
  void finger(TouchPhase phase, glm::vec2 at) {
    InputFrame in;
    in.mousePosition = at;
    in.leftWentDown = phase == TouchPhase::Began;
    in.leftWentUp = phase == TouchPhase::Ended;
    in.leftHeld = phase != TouchPhase::Ended && phase != TouchPhase::Cancelled;
    in.touches = {{0, phase, at}};
    stepWith(in);
  }
  // A finger down and up again at `at`; no input afterwards.
  void tap(glm::vec2 at) {
    finger(TouchPhase::Began, at);
    finger(TouchPhase::Ended, at);
    Input::setFrame({});
  }
  // A named key down for one frame and up in the next; Key::None is a key without a name.
  void pressKey(Key key) {
    InputFrame down;
    down.anyKeyHeld = true;
    down.keysHeld = down.keysPressed = InputFrame::keyBit(key);
    down.otherKeyHeld = key == Key::None;
    stepWith(down);
    stepWith({});
  }
  // A tap at the centre of the element's rectangle on screen.
  void tapOn(const UiRect& element) {
    const glm::vec4 r = element.screenRect(world->screenWidth(), world->screenHeight());
    tap({r.x + r.z / 2.0f, r.y + r.w / 2.0f});
  }
  void tapOn(const std::string& path) { tapOn(component<UiRect>(path)); }

  // The object at `path`, and the component T on it; a test fails at once without them.
  GameObject& object(const std::string& path) {
    GameObject* o = world->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error(path + " has no such component");
    return *c;
  }

  // A new run that loads the shipped scene `buildIndex` over a fresh store holding `keys`; nothing of it
  // has run yet. Returns the store's file.
  std::filesystem::path openScene(int buildIndex, const std::vector<std::pair<std::string, int>>& keys = {}) {
    newWorld();
    std::filesystem::path file = useFreshPrefs();
    for (const auto& [key, value] : keys) Prefs::setInt(key, value);
    world->loadSceneNow(buildIndex);
    return file;
  }

  Recorder* record(GameObject* o, std::string label) {
    // Created and enabled run inside addComponent: the label is given first.
    return o->addComponent<Recorder>([&](Recorder& r) { r.label = std::move(label); });
  }

  // Parses a scene or template document given as JSON text.
  std::unique_ptr<Template> parse(const std::string& text, const std::string& source = "test.json") {
    return Template::parseText(text, source, world->assetRoot(), world->templates());
  }

  LogCapture logs;
  std::unique_ptr<World> world;

 private:
  // The file and the lock file beside it.
  void removePrefs() {
    if (prefsFile_.empty()) return;
    std::filesystem::remove(prefsFile_);
    std::filesystem::remove(prefsFile_.string() + ".lock");
  }

  std::filesystem::path prefsFile_;
  inline static int prefsCount_ = 0;
};

}  // namespace sg::testing
