#include "SceneOpener.h"

#include "gate/GameHandler.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& SceneOpener::staticType() {
  static const auto type = sg::ComponentType::of<SceneOpener>(
      "SceneOpener", [](sg::Fields<SceneOpener>& f) { f.method("Open", &SceneOpener::Open); });
  return type;
}

void SceneOpener::OpenScene(int id) { sg::World::current().loadScene(id); }

void SceneOpener::Open(int id) { OpenScene(id); }

void SceneOpener::onEnabled() {
  if (done) return;
  if (sg::Prefs::hasKey(GameHandler::LEVEL_KEY) && sg::Prefs::getInt(GameHandler::LEVEL_KEY) != 1) return;
  sg::Prefs::setInt(GameHandler::LEVEL_KEY, 1);
  sg::Prefs::save();
  done = true;
  OpenScene(1);
}
