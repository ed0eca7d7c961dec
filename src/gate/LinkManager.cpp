/*
 * Holds the shared entries through which the gate's components find each other. IdCardViewer,
 * GameHandler and PopUpWon enter themselves here; the card and the rule panel also have getters
 * that fall back on a search by tag.
 */
#include "gate/LinkManager.h"

#include "gate/AcceptList.h"
#include "gate/IdCardViewer.h"
#include "platform/World.h"

sg::Resettable<glm::vec3> LinkManager::camPose{glm::vec3(0.0f)};
LinkManager::Entry<Painter> LinkManager::painter;
LinkManager::Entry<IdCardViewer> LinkManager::cardViewer;
LinkManager::Entry<AcceptList> LinkManager::acceptList;
LinkManager::Entry<AcceptIcons> LinkManager::acceptIcons;
LinkManager::Entry<PopUpWon> LinkManager::popupWon;
LinkManager::Entry<GameHandler> LinkManager::gameHandler;
LinkManager::Entry<TutorialHand> LinkManager::tutorialHand;
LinkManager::Entry<Shines> LinkManager::heavenShine;
LinkManager::Entry<Shines> LinkManager::hellShine;

namespace {
// The registered entry, else the component on the object with `tag`, which is then registered.
template <class T>
T* registeredOrTagged(LinkManager::Entry<T>& entry, const char* tag) {
  // A failed search leaves the entry empty, so the next call searches again; a find is kept and
  // spares later calls the search.
  if (!entry->get()) {
    sg::GameObject* tagged = sg::world().findWithTag(tag);
    entry = tagged ? tagged->getComponent<T>() : nullptr;
  }
  return entry->get();
}
}  // namespace

IdCardViewer* LinkManager::GetIdCardViewer() { return registeredOrTagged(cardViewer, "IdCard"); }

AcceptList* LinkManager::GetAcceptList() { return registeredOrTagged(acceptList, "ListAccept"); }
