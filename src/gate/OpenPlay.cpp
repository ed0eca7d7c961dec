/*
 * Holds play back while the intro clip runs, then hands the gate over to the player. Enabling it
 * switches off swipes, rule taps, canvases and camera and starts GameStarter, which waits for the
 * length of the clip. Both that routine and Skip end in StartGame, which switches the same things
 * on again, so anything added to one side needs its counterpart on the other.
 */
#include "OpenPlay.h"

#include "gate/AcceptList.h"
#include "gate/SettingSwitch.h"
#include "gate/Swipe.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "sound/VolumeMaster.h"

const sg::ComponentType& OpenPlay::staticType() {
  static const auto type = sg::ComponentType::of<OpenPlay>("OpenPlay", [](sg::Fields<OpenPlay>& f) {
    f.field("acceptList", &OpenPlay::acceptList);
    f.field("swiperControle", &OpenPlay::swiperControle);
    f.field("ToDelete", &OpenPlay::ToDelete);
    f.field("UiObject", &OpenPlay::UiObject);
    f.field("PopUp", &OpenPlay::PopUp);
    f.field("audioSource", &OpenPlay::audioSource);
    f.field("intro", &OpenPlay::intro);
    f.field("loop", &OpenPlay::loop);
    f.field("soundSetted", &OpenPlay::soundSetted);
    f.method("Skip", &OpenPlay::Skip);
  });
  return type;
}

// Switches the canvases and not their objects, whose own active states stay as they were.
void OpenPlay::setSurfaces(bool on) {
  if (sg::GameObject* ui = UiObject.get())
    for (sg::Canvas* canvas : ui->getComponentsInChildren<sg::Canvas>(true)) canvas->setEnabled(on);
}

void OpenPlay::showRules(bool tucked) {
  // For the rules' animator "Show" means tucked away, so passing false spreads the panel open.
  if (AcceptList* list = acceptList.get())
    if (sg::Animator* a = list->animator.get()) a->setBool("Show", tucked);
}

void OpenPlay::onEnabled() {
  if (Swipe* swipe = swiperControle.get()) swipe->setEnabled(false);
  setSurfaces(false);
  if (sg::GameObject* popup = PopUp.get()) popup->setActive(false);
  AcceptList::listening = false;
  VolumeMaster::SetVolume(1.0f);
  sg::GameObject* camera = sg::World::current().findWithTag("MainCamera");
  mainCamera = camera ? camera->getComponent<sg::Camera>() : nullptr;
  if (sg::Camera* cam = mainCamera.get()) cam->setEnabled(false);
  // A routine left from an earlier enabling would otherwise wake in the middle of this intro and
  // start play early.
  stopAllRoutines();
  // Read before StartGame stores the flag, so the very first intro cannot be skipped.
  skippable_ = SettingSwitch::IsOn(SettingSwitch::INTRO_SEEN);
  running_ = true;
  startRoutine(GameStarter());
}

void OpenPlay::Skip() {
  if (!skippable_ || !running_) return;
  // Without this the waiting GameStarter would still wake and run StartGame a second time.
  stopAllRoutines();
  StartGame();
}

sg::Routine OpenPlay::GameStarter() {
  if (sg::AudioSource* source = audioSource.get()) {
    source->clip = intro;
    source->loop = false;
    source->play();
  }
  showRules(true);
  if (sg::GameObject* popup = PopUp.get()) popup->setActive(true);
  // The wait comes from the clip's length, not from the source, so it is the same when there is no
  // audio source.
  co_await sg::waitSeconds(intro.length);
  StartGame();
}

void OpenPlay::StartGame() {
  running_ = false;
  if (!SettingSwitch::IsOn(SettingSwitch::INTRO_SEEN)) {
    sg::Prefs::setInt(SettingSwitch::INTRO_SEEN, 1);
    sg::Prefs::save();
  }
  if (sg::AudioSource* source = audioSource.get()) {
    source->loop = true;
    // With soundSetted the source keeps the clip it has and merely loops it.
    if (!soundSetted) {
      source->clip = loop;
      source->play();
    }
  }
  if (Swipe* swipe = swiperControle.get()) swipe->setEnabled(true);
  AcceptList::listening = true;
  setSurfaces(true);
  if (sg::Camera* cam = mainCamera.get()) cam->setEnabled(true);
  VolumeMaster::SetVolume(0.25f);
  showRules(false);
  if (sg::GameObject* doomed = ToDelete.get()) sg::World::current().destroy(doomed);
}
