/*
 * Writes captured alpha times factor, so repeated calls do not compound: 0.8 at 0.5 gives 0.4 each
 * time.
 */
#include "SubtreeFade.h"

#include "platform/scene/GameObject.h"

namespace sg {

void SubtreeFade::capture(GameObject& root) {
  // Undoes an earlier fade first, or its faded alphas would be captured as the originals.
  restore();
  for (Image* i : root.getComponentsInChildren<Image>(true)) images_.emplace_back(i, i->color.a);
  for (Text* t : root.getComponentsInChildren<Text>(true)) texts_.emplace_back(t, t->color.a);
  active_ = true;
}

void SubtreeFade::apply(float factor) {
  for (auto& [image, alpha] : images_)
    if (Image* i = image.get()) i->color.a = alpha * factor;
  for (auto& [text, alpha] : texts_)
    if (Text* t = text.get()) t->color.a = alpha * factor;
}

void SubtreeFade::restore() {
  if (!active_) return;
  apply(1.0f);
  images_.clear();
  texts_.clear();
  active_ = false;
}

}  // namespace sg
