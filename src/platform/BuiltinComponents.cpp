/*
 * Adds the platform's own component types to ComponentRegistry in one pass. The list holds the
 * addresses of what each staticType() returns, so a built-in type left out of it is not registered
 * by this function.
 */
#include "BuiltinComponents.h"

#include "Animator.h"
#include "AudioSource.h"
#include "Button.h"
#include "Camera.h"
#include "Canvas.h"
#include "ComponentType.h"
#include "Image.h"
#include "MeshRenderer.h"
#include "PictureRenderer.h"
#include "Slider.h"
#include "Text.h"
#include "UiRect.h"

namespace sg {

void registerBuiltinComponents() {
  for (const ComponentType* type :
       {&Camera::staticType(), &MeshRenderer::staticType(), &SkinnedMeshRenderer::staticType(),
        &PictureRenderer::staticType(), &Canvas::staticType(), &UiRect::staticType(), &Image::staticType(),
        &Text::staticType(), &Slider::staticType(), &Button::staticType(), &Animator::staticType(),
        &AudioSource::staticType()})
    ComponentRegistry::add(*type);
}

}  // namespace sg
