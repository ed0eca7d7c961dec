/*
 * Opens scenes by number and takes a player still on level 1 straight to scene 1. Enabling asks
 * for that scene's template early, and the first run then opens it; both ask shortcutDue first.
 */
#include "SceneOpener.h"

#include "gate/GameHandler.h"
#include "platform/scene/Fields.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& SceneOpener::staticType() {
  static const auto type = sg::ComponentType::of<SceneOpener>(
      "SceneOpener", [](sg::Fields<SceneOpener>& f) { f.method("Open", &SceneOpener::Open); });
  return type;
}

void SceneOpener::OpenScene(int id) { sg::World::current().loadScene(id); }

void SceneOpener::Open(int id) { OpenScene(id); }

// A missing level and a stored 1 count alike; from level 2 on there is no shortcut.
bool SceneOpener::shortcutDue() {
  if (done) return false;
  return !sg::Prefs::hasKey(GameHandler::LEVEL_KEY) || sg::Prefs::getInt(GameHandler::LEVEL_KEY) == 1;
}

void SceneOpener::onEnabled() {
  if (!shortcutDue()) return;
  sg::World& world = sg::World::current();
  try {
    if (world.hasScene(1)) world.templates().get(world.templates().scenePath(1));
  } catch (const sg::SceneError&) {
    // The first run opens the scene and says what is wrong with it.
  }
}

void SceneOpener::onFirstRun() {
  if (!shortcutDue()) return;
  sg::Prefs::setInt(GameHandler::LEVEL_KEY, 1);
  sg::Prefs::save();
  // Set before the scene opens, so that shortcutDue turns the shortcut down from here on, even
  // though the level is still 1.
  done = true;
  OpenScene(1);
}
