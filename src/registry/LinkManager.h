#pragma once
// The registry through which the scene-wide single objects find each other, plus the gate camera's
// position on the ground. Never instantiated. Each single object writes its own entry when it is created
// or first runs; a newer object of the same role overwrites it. Entries are handles, so an entry whose
// object was destroyed (its scene was left, say) reads as missing until the next object registers.
//
// The entry types are only declared here: each is defined with its own subsystem, above this one, and a
// reader includes that header to use the object it gets. The two lookups are templates for that reason:
// they are compiled where they are called, beside the full class.
//   LinkManager::gameHandler = this;                        // register
//   if (GameHandler* g = LinkManager::gameHandler->get())   // read; nullptr when missing
//
// Every field goes back to its launch value on sg::StaticState::resetAll().
#include <glm/vec3.hpp>

#include "platform/core/StaticState.h"
#include "platform/scene/Handle.h"
#include "platform/scene/World.h"

class Painter;
class IdCardViewer;
class AcceptList;
class AcceptIcons;
class PopUpWon;
class GameHandler;
class TutorialHand;
class Shines;

class LinkManager {
 public:
  LinkManager() = delete;

  template <class T>
  using Entry = sg::Resettable<sg::Handle<T>>;

  // The gate camera's position with its height set to 0; kept across scenes until the next camera runs.
  static sg::Resettable<glm::vec3> camPose;
  static Entry<Painter> painter;
  static Entry<IdCardViewer> cardViewer;
  static Entry<AcceptList> acceptList;
  static Entry<AcceptIcons> acceptIcons;
  static Entry<PopUpWon> popupWon;
  static Entry<GameHandler> gameHandler;
  static Entry<TutorialHand> tutorialHand;
  static Entry<Shines> heavenShine;
  static Entry<Shines> hellShine;

  // The card viewer; when its entry is missing, the one on the active object tagged "IdCard" is stored
  // first. Null when there is none.
  template <class Viewer = IdCardViewer>
  static Viewer* GetIdCardViewer() {
    return registeredOrTagged<Viewer>(cardViewer, "IdCard");
  }
  // The rule panel, found the same way through the tag "ListAccept".
  template <class List = AcceptList>
  static List* GetAcceptList() {
    return registeredOrTagged<List>(acceptList, "ListAccept");
  }

 private:
  // The registered entry, else the component on the object with `tag`, which is then registered.
  template <class T>
  static T* registeredOrTagged(Entry<T>& entry, const char* tag) {
    if (!entry->get()) {
      sg::GameObject* tagged = sg::world().findWithTag(tag);
      entry = tagged ? tagged->template getComponent<T>() : nullptr;
    }
    return entry->get();
  }
};
