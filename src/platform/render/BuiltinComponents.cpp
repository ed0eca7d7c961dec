/*
 * Hands the engine's component types to ComponentRegistry one by one, in the order listed, so that
 * scene data can name them.
 */
#include "BuiltinComponents.h"

#include "Animator.h"
#include "Camera.h"
#include "MeshRenderer.h"
#include "PictureRenderer.h"
#include "Refusal.h"
#include "StageSides.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace sg {

void registerBuiltinComponents() {
  // The list holds pointers because a braced list cannot hold references. A new engine component
  // needs its staticType() added here to be registered by this function.
  for (const ComponentType* type :
       {&Camera::staticType(), &MeshRenderer::staticType(), &SkinnedMeshRenderer::staticType(),
        &PictureRenderer::staticType(), &Canvas::staticType(), &UiRect::staticType(), &Image::staticType(),
        &Text::staticType(), &Slider::staticType(), &Button::staticType(), &Animator::staticType(),
        &AudioSource::staticType(), &StageSides::staticType(), &Refusal::staticType()})
    ComponentRegistry::add(*type);
}

}  // namespace sg
