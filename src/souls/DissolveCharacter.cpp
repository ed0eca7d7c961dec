/*
 * Caches the renderers of the object tree on first run, then turns elapsed time into an alpha
 * written to all of them. onFirstRun starts the delay routine, whose one effect is to set
 * `dissolving`; from then on onFrame calls step(), which picks one of the two directions. Both
 * advance the same `power`, so at 0.3 Dissolving writes alpha 0.3 and Solving 0.7.
 */
#include "souls/DissolveCharacter.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace Entity {

const sg::ComponentType& DissolveCharacter::staticType() {
  static const auto type =
      sg::ComponentType::of<DissolveCharacter>("DissolveCharacter", [](sg::Fields<DissolveCharacter>& f) {
        f.field("solvingMode", &DissolveCharacter::solvingMode, sg::IntRange{0, int(mode::Dissolve)});
        f.field("dissolveSpeed", &DissolveCharacter::dissolveSpeed);
        f.field("dissolveDelay", &DissolveCharacter::dissolveDelay);
        f.observe("power", [](const DissolveCharacter& d) { return d.power; });
        f.observe("dissolving", [](const DissolveCharacter& d) { return d.dissolving; });
      });
  return type;
}

void DissolveCharacter::onFirstRun() {
  const sg::GameObject& self = gameObject();
  materials.clear();
  for (sg::SkinnedMeshRenderer* skinned : self.getComponentsInChildren<sg::SkinnedMeshRenderer>())
    materials.emplace_back(skinned);
  // Skinned renderers turn up in this search too; without the cast they would be listed twice and
  // recoloured twice a step.
  for (sg::MeshRenderer* renderer : self.getComponentsInChildren<sg::MeshRenderer>())
    if (!renderer->as<sg::SkinnedMeshRenderer>()) materials.emplace_back(renderer);
  sprites.clear();
  for (sg::PictureRenderer* picture : self.getComponentsInChildren<sg::PictureRenderer>())
    sprites.emplace_back(picture);
  dissolving = false;
  startRoutine(StartDissolve());
  // The figure takes its starting transparency in its first frame.
  step();
}

void DissolveCharacter::onFrame() {
  if (dissolving) step();
}

sg::Routine DissolveCharacter::StartDissolve() {
  co_await sg::waitSeconds(dissolveDelay);
  dissolving = true;
}

void DissolveCharacter::step() {
  if (solvingMode == mode::Dissolve) {
    Dissolving();
  } else {
    Solving();
  }
}

// Red, green and blue stay as read.
void DissolveCharacter::setMaterialAlpha(float alpha) {
  for (const auto& handle : materials) {
    if (sg::MeshRenderer* renderer = handle.get()) {
      glm::vec4 color = renderer->material.color();
      color.a = alpha;
      renderer->material.setColor(color);
    }
  }
}

void DissolveCharacter::Dissolving() {
  // Scaled by frame time, so the pace does not depend on the frame rate: at speed 0.5 a frame of
  // 0.02 s adds 0.01, which makes about 100 frames or 2 s in all.
  power += sg::Time::deltaTime() * dissolveSpeed;
  setMaterialAlpha(power);
  for (const auto& handle : sprites)
    if (sg::PictureRenderer* picture = handle.get()) picture->color.a = power;
  // The test follows the writes, so the renderers keep the last alpha, just above 1, once the
  // component is gone.
  if (power > 1.0f) sg::destroy(this);
}

void DissolveCharacter::Solving() {
  power += sg::Time::deltaTime() * dissolveSpeed;
  const float alpha = 1.0f - power;
  setMaterialAlpha(alpha);
  // Pictures turn white as they fade.
  for (const auto& handle : sprites)
    if (sg::PictureRenderer* picture = handle.get()) picture->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
  if (power > 1.0f) sg::destroy(&gameObject());
}

}  // namespace Entity
