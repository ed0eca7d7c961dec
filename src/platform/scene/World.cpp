/*
 * Runs a scene tree frame by frame and decides when component callbacks fire and when memory is
 * freed. Objects and components are registered in slot tables and referred to by id, so a queue or
 * list that outlives its target finds null instead of a dead pointer. Creation, instancing and
 * activity changes funnel into refresh, which compares a component's state with what it was last
 * told. Destruction is two-stage: destroy marks and queues, flushDestroyed calls back and frees.
 * step ties these together, with the flush and the scene switch last, so pointers held by frame
 * code stay valid until then.
 */
#include "World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "ComponentType.h"
#include "Event.h"
#include "LoadContext.h"
#include "RoutineScheduler.h"
#include "Template.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SilentAudio.h"
#include "platform/core/StaticState.h"

namespace sg {

namespace {
// Lets audio() return a reference even when no output has been set, so callers need no null check.
SilentAudio silentAudio;
}  // namespace

namespace detail {
GameObject* resolveObject(Id id) { return World::exists() ? World::current().object(id) : nullptr; }
Component* resolveComponent(Id id) { return World::exists() ? World::current().component(id) : nullptr; }
bool destroyRequested(const GameObject* o) { return o->destroyRequested(); }
// Looks at the component and its own object only; a request on an ancestor further up is not seen
// here (doomedAncestor walks the whole chain).
bool destroyRequested(const Component* c) {
  return c->destroyRequested() || c->gameObject().destroyRequested();
}
Id idOf(const GameObject* o) { return o->id(); }
Id idOf(const Component* c) { return c->id(); }
}  // namespace detail

// assetRoot_ is declared before templates_ in the class, so it is already filled when the cache is
// built from it; config.assetRoot has been moved from by then.
World::World(WorldConfig config)
    : assetRoot_(std::move(config.assetRoot)),
      frameSeconds_(config.frameSeconds),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight),
      templates_(std::make_unique<TemplateCache>(assetRoot_)),
      routines_(std::make_unique<RoutineScheduler>(*this)) {
  assert(current_ == nullptr && "one world at a time");
  StaticState::resetAll();
  current_ = this;
  setDevicePixelRatio(config.devicePixelRatio);
}

World::~World() {
  // Tear down like a scene switch with nothing kept, so components see their last callbacks.
  for (GameObject* root : std::vector<GameObject*>(roots_)) destroy(root);
  flushDestroyed();
  routines_->clear();
  // Cleared only after the flush, because callbacks running in it may still call World::current().
  // From here on handles resolve to null.
  current_ = nullptr;
}

World& World::current() {
  assert(current_ && "no world");
  return *current_;
}

bool World::exists() { return current_ != nullptr; }

void World::reportFailure(const Component* c, const char* what, const char* message) {
  std::string where = what;
  if (c) where = std::string(c->typeName()) + "." + what + " on '" + c->gameObject().path() + "'";
  log::error("exception in " + where + ": " + message);
}

// ---- objects ------------------------------------------------------------------------------------

GameObject* World::create(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* o = owned.get();
  o->world_ = this;
  o->id_ = objects_.add(o);
  o->instanceId_ = nextInstanceId();
  // The store is indexed by slot, so it grows to fit the new index: with 3 entries and index 5 it
  // becomes 6 long, and a reused slot needs no growth.
  if (objectStore_.size() <= o->id_.index) objectStore_.resize(o->id_.index + 1);
  objectStore_[o->id_.index] = std::move(owned);
  link(o, parent);
  std::vector<GameObject*> changed;
  o->updateActiveInHierarchy(changed);
  return o;
}

// placed_ means "listed in roots_" and is set for roots only. An object with neither a parent nor
// placed_ is in no list yet, which is how instantiate keeps its new roots apart until the tree is
// complete.
void World::link(GameObject* o, GameObject* parent) {
  ++hierarchyVersion_;
  o->parent_ = parent;
  if (parent) {
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
    o->placed_ = true;
  }
}

void World::unlink(GameObject* o) {
  ++hierarchyVersion_;
  if (o->parent_) {
    std::erase(o->parent_->children_, o);
  } else if (o->placed_) {
    std::erase(roots_, o);
  }
  o->parent_ = nullptr;
  o->placed_ = false;
}

void World::attach(Component* c) {
  assert(c->object_->world_ == this);
  // The id must exist before refresh, which queues it for the first run and may call back into
  // game code.
  c->id_ = components_.add(c);
  c->instanceId_ = nextInstanceId();
  live_.push_back(c->id_);
  refresh(*c);
}

// Brings a component in line with its current state and does nothing when nothing changed, so it
// can be called freely. onCreated depends on the object being active, not on the component being
// enabled: a disabled component on an active object is created but not enabled.
void World::refresh(Component& c) {
  GameObject& o = *c.object_;
  if (o.activeInHierarchy_ && !c.created_) {
    c.created_ = true;
    guarded(&c, "onCreated", [&] { c.onCreated(); });
  }
  // Worked out after onCreated, which may itself have disabled the component or its object. Below,
  // enabledNotified_ changes before each callback, so a nested refresh from inside it does not
  // send the same one twice.
  const bool on = c.enabled_ && o.activeInHierarchy_ && c.created_;
  if (on && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    if (!c.firstRunDone_ && !c.firstRunQueued_) {
      c.firstRunQueued_ = true;
      firstRunQueue_.push_back(c.id_);
    }
    guarded(&c, "onEnabled", [&] { c.onEnabled(); });
  } else if (!on && c.enabledNotified_) {
    c.enabledNotified_ = false;
    guarded(&c, "onDisabled", [&] { c.onDisabled(); });
  }
}

void World::activeChanged(const std::vector<GameObject*>& changed) {
  for (GameObject* o : changed) {
    // A callback earlier in the list may have destroyed or moved things; ids tell what still exists.
    const Id id = o->id_;
    if (!objects_.get(id)) continue;
    if (!o->activeInHierarchy_) {
      // Routines stop before refresh sends onDisabled. Disabling just the component does not pass
      // through here.
      for (const auto& c : o->components_) routines_->stopOwnedBy(c->id_);
    }
    // Walked by index because a callback may add components and reallocate the list.
    for (size_t i = 0; i < o->components_.size(); ++i) refresh(*o->components_[i]);
  }
}

GameObject* World::instantiate(const std::string& path, GameObject* parent) {
  return instantiate(*templates_->get(path), parent);
}

// Works in three passes: copy all objects and components, translate references, then place the
// roots and call back. Ids in the map are filled during the first pass, and the later passes rely
// on it being complete.
GameObject* World::instantiate(const Template& t, GameObject* parent) {
  const auto& protos = t.objects();
  IdMap map;
  map.objects.resize(protos.size());
  map.components.resize(t.componentCount());
  std::vector<GameObject*> made(protos.size(), nullptr);
  std::vector<GameObject*> rootsMade;
  // Build the copies unplaced, so that no callback runs before the whole tree exists.
  for (size_t i = 0; i < protos.size(); ++i) {
    const GameObject& p = *protos[i];
    const int parentIndex = t.parents()[i];
    auto owned = std::make_unique<GameObject>(p.name_);
    GameObject* o = owned.get();
    o->world_ = this;
    o->id_ = objects_.add(o);
    o->instanceId_ = nextInstanceId();
    if (objectStore_.size() <= o->id_.index) objectStore_.resize(o->id_.index + 1);
    objectStore_[o->id_.index] = std::move(owned);
    o->copyStateFrom(p);
    if (parentIndex >= 0) {
      // Relies on the template listing parents before their children; otherwise this entry would
      // still be null.
      o->parent_ = made[size_t(parentIndex)];
      o->parent_->children_.push_back(o);
    } else {
      rootsMade.push_back(o);
    }
    made[i] = o;
    map.objects[i] = o->id_;
    for (const auto& pc : p.components_) {
      auto copy = pc->clone();
      Component* c = copy.get();
      c->object_ = o;
      c->id_ = components_.add(c);
      c->instanceId_ = nextInstanceId();
      // A prototype's id index carries a flag bit; with it masked off, the index is the
      // component's position in the map.
      map.components[pc->id_.index & ~IdMap::kComponentBit] = c->id_;
      o->components_.push_back(std::move(copy));
      live_.push_back(c->id_);
    }
  }
  // Needs all copies to exist, since a field may point to an object that comes later in the
  // template.
  for (GameObject* o : made)
    for (const auto& c : o->components_)
      for (const FieldInfo& f : c->type_->fields())
        if (f.remap) f.remap(*c, map);
  // Place the roots, then call back in hierarchy order.
  std::vector<GameObject*> changed;
  for (GameObject* root : rootsMade) {
    link(root, parent);
    root->updateActiveInHierarchy(changed);
  }
  activeChanged(changed);
  // With several roots only the first is returned; an empty template gives null.
  return rootsMade.empty() ? nullptr : rootsMade.front();
}

// Null, repeated requests and template prototypes are ignored. Only the object itself is marked;
// its descendants are found when the flush reaches it.
void World::destroy(GameObject* object) {
  if (!object || object->destroyRequested_ || object->isTemplate_) return;
  object->destroyRequested_ = true;
  pendingDestroy_.push_back({object->id_, false});
}

void World::destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  pendingDestroy_.push_back({component->id_, true});
}

void World::keepAcrossLoads(GameObject* object) {
  if (!object) return;
  // switchScene checks the flag on roots only, so a kept object has to be one.
  if (object->parent_) object->setParent(nullptr, true);
  object->keepAcrossLoads_ = true;
}

// Ends a component's ties by id, so routines and event subscriptions go before the id is removed.
// The memory is freed later by the caller.
void World::forget(Component* c) {
  routines_->stopOwnedBy(c->id_);
  if (c->subscribes_) EventBase::dropOwnerEverywhere(c->id_);
  components_.remove(c->id_);
  c->destroyRequested_ = true;
  destroyedSinceCompaction_ = true;
}

// Sends onDisabled only if onEnabled was sent, and onDestroyed only if onCreated was. The id stays
// valid during both; erasing the list entry at the end deletes the component, so c must not be
// used after it.
void World::destroyNow(Component* c) {
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    guarded(c, "onDisabled", [&] { c->onDisabled(); });
  }
  if (c->created_) guarded(c, "onDestroyed", [&] { c->onDestroyed(); });
  forget(c);
  auto& list = c->object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void World::destroyNow(GameObject* root) {
  std::vector<GameObject*> subtree{root};
  // The vector grows while it is walked, so the index reaches each level of children in turn,
  // parents first.
  for (size_t i = 0; i < subtree.size(); ++i)
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        guarded(c, "onDisabled", [&] { c->onDisabled(); });
      }
      if (c->created_) guarded(c, "onDestroyed", [&] { c->onDestroyed(); });
    }
  }
  // Callbacks above may have added children to the doomed objects; those go too.
  subtree.assign(1, root);
  for (size_t i = 0; i < subtree.size(); ++i)
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  unlink(root);
  for (GameObject* o : subtree) {
    for (const auto& c : o->components_) forget(c.get());
    objects_.remove(o->id_);
  }
  // Freed in a pass of its own, once no id in the subtree resolves any more.
  for (GameObject* o : subtree) objectStore_[o->id_.index].reset();
}

void World::flushDestroyed() {
  // Callbacks may request further destruction, which lands in the emptied queue and is handled by
  // another round in this same flush. An entry whose target already went with its parent resolves
  // to null and is skipped.
  while (!pendingDestroy_.empty()) {
    const auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (const auto& [id, isComponent] : batch) {
      if (isComponent) {
        if (Component* c = components_.get(id)) destroyNow(c);
      } else if (GameObject* o = objects_.get(id)) {
        destroyNow(o);
      }
    }
  }
  if (destroyedSinceCompaction_) {
    // One pass over the list per flush, keeping creation order, instead of a search for each
    // destroyed component.
    std::erase_if(live_, [this](Id id) { return components_.get(id) == nullptr; });
    destroyedSinceCompaction_ = false;
  }
}

// ---- lookups ------------------------------------------------------------------------------------

// Visits active objects in hierarchy order, parent first, until `visit` returns true.
template <class F>
static void visitActive(const std::vector<GameObject*>& roots, F visit) {
  // Pushed in reverse so the first comes off first: with roots A and B and a child A1 of A, the
  // stack goes [B, A], then [B, A1], giving A, A1, B. An inactive object is dropped before its
  // children are pushed, which skips its whole subtree.
  std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (visit(o)) return;
    stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
  }
}

GameObject* World::findWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  visitActive(roots_, [&](GameObject* o) { return o->tag() == tag ? (found = o, true) : false; });
  return found;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  visitActive(roots_, [&](GameObject* o) {
    if (o->tag() == tag) out.push_back(o);
    return false;
  });
  return out;
}

GameObject* World::findByPath(const std::string& path) const {
  // "a/b/c" looks for a root "a" and asks it for "b/c"; without a slash the whole path is the
  // root's name. The first root that matches decides, even if a later one shares its name.
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->pathName() != first) continue;
    return slash == std::string::npos ? root : root->find(std::string_view(path).substr(slash + 1));
  }
  return nullptr;
}

// ---- scenes -------------------------------------------------------------------------------------

bool World::hasScene(int buildIndex) const { return !templates_->scenePath(buildIndex).empty(); }

void World::loadScene(int buildIndex) {
  const std::string path = templates_->scenePath(buildIndex);
  if (path.empty()) throw SceneError("there is no scene with build index " + std::to_string(buildIndex));
  templates_->get(path);  // parse now, so a broken file fails here and not at the switch
  pendingScene_ = buildIndex;
}

void World::loadSceneNow(int buildIndex) {
  loadScene(buildIndex);
  flushDestroyed();
  switchScene();
}

void World::switchScene() {
  if (!pendingScene_) return;
  const int index = *pendingScene_;
  // Cleared before any callback runs, so a loadScene called during the switch stays as a new
  // request.
  pendingScene_.reset();
  for (GameObject* root : std::vector<GameObject*>(roots_))
    if (!root->keepAcrossLoads_) destroy(root);
  flushDestroyed();
  // Set between teardown and build: departing components still see the old index, new ones see
  // their own.
  sceneIndex_ = index;
  ++sceneLoads_;
  const auto scene = templates_->get(templates_->scenePath(index));
  // Every root of the scene is built before any callback runs, as one load.
  instantiate(*scene, nullptr);
}

// ---- frames -------------------------------------------------------------------------------------

void World::setScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

void World::setDevicePixelRatio(float ratio) {
  devicePixelRatio_ = std::isfinite(ratio) && ratio > 0.0f ? ratio : 1.0f;
}

AudioOut& World::audio() { return audio_ ? *audio_ : silentAudio; }
void World::setAudio(AudioOut* audio) { audio_ = audio; }

namespace {
// Needed because a request marks just the object it names, leaving its descendants unmarked until
// the flush.
bool doomedAncestor(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->destroyRequested()) return true;
  return false;
}
}  // namespace

void World::runFirstRuns() {
  // Components enabled by an onFirstRun queue up again and get their own first run in the same
  // call.
  while (!firstRunQueue_.empty()) {
    const auto batch = std::move(firstRunQueue_);
    firstRunQueue_.clear();
    for (const Id id : batch) {
      Component* c = components_.get(id);
      if (!c) continue;
      // Reset before the checks, so a component disabled before its turn is queued again when it
      // is next enabled.
      c->firstRunQueued_ = false;
      if (c->firstRunDone_ || !c->enabledNotified_) continue;
      // A component on its way out (itself, its object or an ancestor requested destroyed) never first
      // runs: it would act on a scene it is about to leave.
      if (c->destroyRequested() || doomedAncestor(c->object_)) continue;
      c->firstRunDone_ = true;
      guarded(c, "onFirstRun", [&] { c->onFirstRun(); });
    }
  }
}

void World::runFrames() {
  // Components added during the loop are appended and skipped: they have not had their first run.
  for (size_t i = 0; i < live_.size(); ++i) {
    Component* c = components_.get(live_[i]);
    // A component disabled earlier in this pass misses its frame, while one merely requested
    // destroyed still gets it.
    if (!c || !c->enabledNotified_ || !c->firstRunDone_) continue;
    guarded(c, "onFrame", [&] { c->onFrame(); });
  }
}

void World::step() {
  // A stopped clock still counts frames and runs every stage below, with a duration of 0.
  deltaTime_ = clockStopped_ ? 0.0 : frameSeconds_;
  time_ += deltaTime_;
  ++frameCount_;
  MainThreadQueue::runDue(time_);
  runFirstRuns();
  // Clicks come before the input is swallowed, since the router needs the real input that the game
  // is about to lose.
  if (pressRouter_) pressRouter_->processClicks();
  if (pressRouter_ && !Input::frame().idle() && pressRouter_->holdsInput()) {
    // The input belongs to the interface: the game below sees the pointer resting and nothing else.
    // An idle frame is that already, so the canvases are only looked through when there is input.
    InputFrame swallowed;
    swallowed.mousePosition = Input::mousePosition();
    Input::setFrame(std::move(swallowed));
  }
  runFrames();
  routines_->step();
  flushDestroyed();
  switchScene();
}

}  // namespace sg
