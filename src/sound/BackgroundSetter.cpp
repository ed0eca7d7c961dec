/*
 * Compares the longer screen side with resolutionMax on the first run, puts the matching sprite on
 * the image beside it and then destroys only itself.
 */
#include "sound/BackgroundSetter.h"

#include <stdexcept>

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "sound/ResolutionDetecter.h"

const sg::ComponentType& BackgroundSetter::staticType() {
  static const auto type =
      sg::ComponentType::of<BackgroundSetter>("BackgroundSetter", [](sg::Fields<BackgroundSetter>& f) {
        f.field("resolutionMax", &BackgroundSetter::resolutionMax);
        f.field("upper", &BackgroundSetter::upper);
        f.field("lower", &BackgroundSetter::lower);
      });
  return type;
}

void BackgroundSetter::onFirstRun() {
  sg::Image* image = getComponent<sg::Image>();
  if (!image) throw std::runtime_error("BackgroundSetter on '" + gameObject().path() + "' has no image");
  // The threshold itself counts as large: with resolutionMax 1920, a side of 1920 takes upper and
  // 1919 takes lower.
  image->sprite = ResolutionDetecter::GetResolution().height() < resolutionMax ? lower : upper;
  sg::destroy(this);
}
