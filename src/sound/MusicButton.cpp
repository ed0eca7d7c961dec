#include "MusicButton.h"

#include "MusicMaster.h"
#include "platform/scene/Fields.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& MusicButton::staticType() {
  static const auto type = sg::ComponentType::of<MusicButton>("MusicButton", [](sg::Fields<MusicButton>& f) {
    f.field("type", &MusicButton::type);
    f.field("disActive", &MusicButton::disActive);
    f.observe("active", [](const MusicButton& b) { return b.active; });
    f.observe("state", [](const MusicButton& b) { return b.state; });
    f.method("ChangeState", &MusicButton::ChangeState);
  });
  return type;
}

void MusicButton::onCreated() {
  image = getComponent<sg::Image>();
  if (image) active = image->sprite;
  state = sg::Prefs::getInt(type, 1);
  // Toggling twice applies the stored state without changing it (any value but 0 becomes 1), writes it
  // back, sets the picture and tells every player of this type.
  ChangeState();
  ChangeState();
}

void MusicButton::ChangeState() {
  state = state == 0 ? 1 : 0;
  sg::Prefs::setInt(type, state);
  if (sg::Image* img = image.get()) img->sprite = state != 0 ? active : disActive;
  MusicMaster::Updated.raise(type);
}
