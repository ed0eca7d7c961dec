/*
 * Creates the banner from its template when there is none, then reuses it, changing its text and
 * active state.
 */
#include "Notice.h"

#include <exception>

#include "Text.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace sg {

void Notice::show(World& world, const std::string& text) {
  if (text == text_) return;
  // Stored before the template is tried, so repeating a text whose banner failed does not log
  // again.
  text_ = text;
  GameObject* banner = banner_.get();
  if (text.empty()) {
    if (banner) banner->setActive(false);
    return;
  }
  if (!banner) {
    try {
      banner = world.instantiate(kTemplate);
    } catch (const std::exception& e) {
      log::error("Cannot show the player \"" + text + "\": " + e.what());
      return;
    }
    world.keepAcrossLoads(banner);
    banner_ = banner;
  }
  if (Text* label = banner->getComponentInChildren<Text>(true)) label->text = text;
  banner->setActive(true);
}

}  // namespace sg
