#include "PauseMenu.h"

#include "gate/AcceptList.h"
#include "gate/SceneOpener.h"
#include "gate/Swipe.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "sound/MusicMaster.h"
#include "sound/VolumeMaster.h"

namespace {
constexpr int kHomeScene = 0;
}

sg::Resettable<sg::Handle<PauseMenu>> PauseMenu::current;

const sg::ComponentType& PauseMenu::staticType() {
  static const auto type = sg::ComponentType::of<PauseMenu>("PauseMenu", [](sg::Fields<PauseMenu>& f) {
    f.field("panel", &PauseMenu::panel);
    f.field("swipe", &PauseMenu::swipe);
    f.observe("paused", [](const PauseMenu& p) { return p.paused(); });
    f.method("Pause", &PauseMenu::Pause);
    f.method("Resume", &PauseMenu::Resume);
    f.method("Home", &PauseMenu::Home);
  });
  return type;
}

void PauseMenu::onCreated() {
  current = sg::Handle<PauseMenu>(this);
  // The gate's music is the main camera's, whose volume follows the music switch only when it is set:
  // the panel's switch is heard at once.
  MusicMaster::Updated.add(this, &PauseMenu::musicSwitched);
  if (sg::GameObject* p = panel.get()) p->setActive(false);
}

// A pause never outlives the gate: the next scene's clock runs.
void PauseMenu::onDisabled() { setPaused(false); }

void PauseMenu::onDestroyed() { setPaused(false); }

void PauseMenu::musicSwitched(std::string type) {
  if (type == "Music") VolumeMaster::Refresh();
}

void PauseMenu::Pause() {
  if (!isActiveAndEnabled() || !AcceptList::listening) return;
  if (Swipe* s = swipe.get()) s->Reset();
  setPaused(true);
}

void PauseMenu::Resume() { setPaused(false); }

void PauseMenu::Home() {
  setPaused(false);
  // The switches write without saving; leaving is the moment to keep them.
  sg::Prefs::save();
  SceneOpener::OpenScene(kHomeScene);
}

void PauseMenu::setPaused(bool paused) {
  paused_ = paused;
  if (sg::World::exists()) sg::World::current().setClockStopped(paused);
  if (sg::GameObject* p = panel.get()) p->setActive(paused);
}

void PauseMenu::AppAway() {
  if (PauseMenu* menu = current->get()) menu->Pause();
}
