#pragma once
// platform/scene owns the scene tree: objects, components, handles, events, routine scheduling, time,
// templates, field declarations and codecs, loading, the dump and asset lookup.
//
// The world owns every scene object of the running game and runs its frames. One world exists per run;
// World::current() reaches it. Creating a world resets all static state of the game (StaticState).
//
// One frame (step):
//   1. the clock advances by the frame duration, the input of the frame is in place (Input), then the
//      main-thread tasks that are due run (MainThreadQueue),
//   2. pending onFirstRun callbacks, in the order the components were enabled,
//   3. button clicks of the frame (a press that started and ended on the same button); while a modal
//      canvas is shown, and from the start to the end of a press that began on a button or under a modal
//      canvas, the rest of the frame sees no input,
//   4. onFrame of every enabled component on an active object, in creation order,
//   5. routines whose wait is over, in the order they were started,
//   6. the destroy flush: every object requested destroyed goes, with its subtree,
//   7. a requested scene switch: every object not kept across loads goes, the new scene is created.
// Components created during 4 or 5 first run in the next frame.
#include <filesystem>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "platform/core/Backend.h"
#include "platform/core/SlotTable.h"

namespace sg {

class Template;
class TemplateCache;
class RoutineScheduler;

// The press routing of the user interface, which sits above the scene layer: it turns the frame's presses
// into clicks (step 3 of a frame) and says whether the interface keeps the frame's input to itself. The
// interface installs it when its first canvas is enabled; until then there is nothing a press could click.
class PressRouter {
 public:
  virtual ~PressRouter() = default;
  virtual void processClicks() = 0;
  // The frame's pointer and keys belong to the interface alone: the game below sees none of them.
  virtual bool holdsInput() const = 0;
};

struct WorldConfig {
  std::filesystem::path assetRoot;  // the assets folder (scenes, templates, sprites, audio, fonts)
  double frameSeconds = 1.0 / 60.0;
  int screenWidth = 540;
  int screenHeight = 960;
  float devicePixelRatio = 1.0f;
};

class World {
 public:
  explicit World(WorldConfig config);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static bool exists();

  // Objects.
  GameObject* create(std::string name, GameObject* parent = nullptr);
  // Instances of a loaded template, under `parent` (or as a root). Callbacks run before it returns.
  GameObject* instantiate(const Template& t, GameObject* parent = nullptr);
  // Instance of the template file at `path` (relative to the assets folder, without ".json").
  GameObject* instantiate(const std::string& path, GameObject* parent = nullptr);
  void destroy(GameObject* object);
  void destroy(Component* component);
  // The object (made a root if it is not one) survives scene switches.
  void keepAcrossLoads(GameObject* object);
  const std::vector<GameObject*>& roots() const { return roots_; }

  // Lookups over active objects, in hierarchy order.
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  // An object by its path (see GameObject::path), active or not.
  GameObject* findByPath(const std::string& path) const;
  // Changes whenever an object joins or leaves the hierarchy, moves in it or is renamed, so that what
  // was found by a path can be kept until then (FoundObject). Never 0.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  template <class T>
  T* findComponent() const;
  template <class T>
  std::vector<T*> findComponents() const;
  // The same into `out`, which keeps its room: for code that runs every frame. Given several lists, it
  // fills each with its own type in one walk.
  template <class... T>
  void findComponents(std::vector<T*>&... out) const;

  // Scenes by build index, listed in assets/scenes/build.json. The switch happens at the end of the
  // frame; an unknown index or a broken file throws SceneError here, before anything is switched.
  void loadScene(int buildIndex);
  // Switches at once (start-up, tests).
  void loadSceneNow(int buildIndex);
  int sceneIndex() const { return sceneIndex_; }
  // How many scenes were loaded so far: a renderer can tell from it that the scene changed.
  std::uint64_t sceneLoads() const { return sceneLoads_; }
  bool hasScene(int buildIndex) const;
  TemplateCache& templates() { return *templates_; }

  // Frames.
  void step();  // one frame of frameSeconds
  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double frameSeconds() const { return frameSeconds_; }
  // A stopped clock stands still: frames go on with a duration of 0, so nothing that moves or waits by
  // the clock (routines, animations, walks) goes on, while the interface still takes presses (a pause).
  void setClockStopped(bool stopped) { clockStopped_ = stopped; }
  bool clockStopped() const { return clockStopped_; }
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frameCount_; }

  // Screen and platform.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setScreenSize(int width, int height);
  // How far the window reaches past the stage on each side, in pixels: left, bottom, right, top (zero
  // unless a wide window shows side art beside the stage). Interface laid out on the whole window
  // (UiRect::onWindow) spans them.
  const glm::vec4& windowMargins() const { return windowMargins_; }
  void setWindowMargins(const glm::vec4& margins) { windowMargins_ = margins; }
  // The device's pixels per screen pixel (Backend::devicePixelRatio), for distances a finger must travel,
  // which are counted in the device's pixels. Anything but a positive number reads as 1.
  float devicePixelRatio() const { return devicePixelRatio_; }
  void setDevicePixelRatio(float ratio);
  const std::filesystem::path& assetRoot() const { return assetRoot_; }
  AudioOut& audio();
  void setAudio(AudioOut* audio);  // not owned; nullptr for silence
  // What the backend spent drawing the last frame, for debug overlays; the runner sets it each frame.
  const RenderStats& renderStats() const { return renderStats_; }
  void setRenderStats(const RenderStats& stats) { renderStats_ = stats; }

  // Runs `fn`, logging any exception with `what` as context. Used for every callback.
  template <class F>
  static void guarded(const Component* c, const char* what, F&& fn);
  static void reportFailure(const Component* c, const char* what, const char* message);

  // Ids.
  GameObject* object(Id id) const { return objects_.get(id); }
  Component* component(Id id) const { return components_.get(id); }
  size_t liveObjectCount() const { return objects_.live(); }
  int nextInstanceId() { return ++lastInstanceId_; }
  RoutineScheduler& routines() { return *routines_; }
  PressRouter* pressRouter() const { return pressRouter_.get(); }
  void setPressRouter(std::unique_ptr<PressRouter> router) { pressRouter_ = std::move(router); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Template;
  void attach(Component* c);
  void refresh(Component& c);
  void activeChanged(const std::vector<GameObject*>& changed);
  void runFirstRuns();
  void runFrames();
  void flushDestroyed();
  void destroyNow(GameObject* object);
  void destroyNow(Component* component);
  void forget(Component* c);
  void switchScene();
  void unlink(GameObject* object);
  void link(GameObject* object, GameObject* parent);

  std::filesystem::path assetRoot_;
  double frameSeconds_;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  bool clockStopped_ = false;
  uint64_t frameCount_ = 0;
  RenderStats renderStats_;
  int screenWidth_;
  int screenHeight_;
  glm::vec4 windowMargins_{0.0f};
  float devicePixelRatio_ = 1.0f;
  int lastInstanceId_ = 0;
  int sceneIndex_ = -1;
  std::uint64_t sceneLoads_ = 0;
  std::uint64_t hierarchyVersion_ = 1;
  std::optional<int> pendingScene_;

  SlotTable<GameObject> objects_;
  SlotTable<Component> components_;
  std::vector<std::unique_ptr<GameObject>> objectStore_;  // by slot index
  std::vector<GameObject*> roots_;
  std::vector<Id> live_;  // components in creation order; destroyed ones leave in the flush
  std::vector<Id> firstRunQueue_;
  struct DestroyRequest {
    Id id;
    bool isComponent;
  };
  std::vector<DestroyRequest> pendingDestroy_;
  bool destroyedSinceCompaction_ = false;
  std::unique_ptr<TemplateCache> templates_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<PressRouter> pressRouter_;
  AudioOut* audio_ = nullptr;
  inline static World* current_ = nullptr;
};

template <class F>
void World::guarded(const Component* c, const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportFailure(c, what, e.what());
  } catch (...) {
    reportFailure(c, what, "unknown exception");
  }
}

template <class T>
T* World::findComponent() const {
  for (GameObject* root : roots_)
    if (T* t = root->getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::findComponents() const {
  std::vector<T*> out;
  findComponents(out);
  return out;
}

template <class... T>
void World::findComponents(std::vector<T*>&... out) const {
  (out.clear(), ...);
  for (GameObject* root : roots_) root->collectInChildren(false, out...);
}

// Shorthands for game code.
inline World& world() { return World::current(); }
inline void destroy(GameObject* object) { World::current().destroy(object); }
inline void destroy(Component* component) { World::current().destroy(component); }

}  // namespace sg
