/*
 * Defines the storage behind the registry's entries, with the camera position starting at the
 * origin.
 */
#include "LinkManager.h"

sg::Resettable<glm::vec3> LinkManager::camPose{glm::vec3(0.0f)};
LinkManager::Entry<Painter> LinkManager::painter;
LinkManager::Entry<IdCardViewer> LinkManager::cardViewer;
LinkManager::Entry<AcceptList> LinkManager::acceptList;
LinkManager::Entry<AcceptIcons> LinkManager::acceptIcons;
LinkManager::Entry<PopUpWon> LinkManager::popupWon;
LinkManager::Entry<GameHandler> LinkManager::gameHandler;
LinkManager::Entry<TutorialHand> LinkManager::tutorialHand;
// Both entries hold the same type, so a Shines object must register under the right one.
LinkManager::Entry<Shines> LinkManager::heavenShine;
LinkManager::Entry<Shines> LinkManager::hellShine;
