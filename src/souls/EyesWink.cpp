#include "souls/EyesWink.h"

#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "souls/SoulParts.h"

const sg::ComponentType& EyesWink::staticType() {
  static const auto type = sg::ComponentType::of<EyesWink>("EyesWink", [](sg::Fields<EyesWink>& f) {
    f.field("delay", &EyesWink::delay);
    f.field("closedTime", &EyesWink::closedTime);
    f.field("eyes", &EyesWink::eyes);
    f.field("wink", &EyesWink::wink);
    f.field("open", &EyesWink::open);
    f.field("opened", &EyesWink::opened);
    f.observe("held", [](const EyesWink& w) { return w.held; });
  });
  return type;
}

sg::PictureRenderer& EyesWink::renderer() const { return soul_parts::required(eyes, "EyesWink.eyes"); }

sg::SpriteRef EyesWink::GetEyes() const { return open.empty() ? renderer().sprite : open; }

void EyesWink::HoldOpen(bool hold) {
  held = hold;
  if (!hold || opened || open.empty()) return;
  renderer().sprite = open;
  opened = true;
}

void EyesWink::onFirstRun() {
  // Replaces whatever `open` held before the first run, so the renderer must already show the
  // wanted picture by then.
  open = renderer().sprite;
  opened = true;
  startRoutine(dela());
}

sg::Routine EyesWink::dela() {
  co_await sg::waitSeconds(sg::Random::range(1.0f, 7.0f));
  startRoutine(twink());
}

// One routine for the whole cycle: each pass is what a fresh blink would do. A blink that falls while
// the eyes are held open is left out, and the cycle keeps its pace.
sg::Routine EyesWink::twink() {
  for (;;) {
    if (!held) {
      renderer().sprite = wink;
      opened = false;
      co_await sg::waitSeconds(closedTime);
      renderer().sprite = open;
      opened = true;
    }
    co_await sg::waitSeconds(delay);
  }
}
