/*
 * Picks a field of view on the first run by matching the screen's aspect ratio against a list of
 * thresholds.
 */
#include "sound/CameraRatio.h"

#include <stdexcept>
#include <string>

#include "platform/scene/Fields.h"
#include "sound/ResolutionDetecter.h"

const sg::ComponentType& CameraRatio::staticType() {
  static const auto type = sg::ComponentType::of<CameraRatio>("CameraRatio", [](sg::Fields<CameraRatio>& f) {
    f.field("ratios", &CameraRatio::ratios);
    f.field("viewOfField", &CameraRatio::viewOfField);
  });
  return type;
}

float CameraRatio::GetRatio() {
  const Resolution screen = ResolutionDetecter::GetResolution();
  // Integer division would cut 1920 / 1080 down to 1.
  return static_cast<float>(screen.height()) / static_cast<float>(screen.width());
}

void CameraRatio::onFirstRun() {
  camera = getComponent<sg::Camera>();
  if (!camera) throw std::runtime_error("CameraRatio on '" + gameObject().path() + "' has no camera");
  const float ratio = GetRatio();
  // Walks from the last entry down. With ratios 1.3, 1.7, 2.0 and a ratio of 1.78, entry 2 fails
  // and entry 1 is used.
  for (size_t k = ratios.size(); k-- > 0;) {
    if (ratios[k] < ratio) {
      if (k >= viewOfField.size()) {
        throw std::out_of_range("CameraRatio: ratio " + std::to_string(k) + " has no viewOfField entry");
      }
      camera->fieldOfView = viewOfField[k];
      return;
    }
  }
}
