#include "DrawListBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "Camera.h"
#include "MeshRenderer.h"
#include "PictureRenderer.h"
#include "StageSides.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWalk.h"

namespace sg {

namespace {
glm::mat4 viewOf(const GameObject& camera) {
  // The world is laid out as a player sees it: a camera looks along its forward (+z) with +x to its
  // right. The renderer's eye looks down -z, so the camera's z is flipped; the renderer takes the
  // mirrored winding into account.
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(camera.worldMatrix());
}

// A bone path that names nothing (a typo in a template) leaves the piece on its renderer; say so once.
void warnMissingBone(const MeshRenderer& renderer, const std::string& bone) {
  static std::set<std::string> warned;
  const std::string where = renderer.gameObject().path() + " -> " + bone;
  if (warned.insert(where).second) log::warning("mesh piece bone not found: " + where);
}

void addUi(DrawList& list, const World& world, const GameObject& o) {
  const UiRect* rect = o.getComponent<UiRect>();
  if (!rect) return;
  const UiRect::Placement place = rect->placement(world.screenWidth(), world.screenHeight());
  const glm::vec4 r = place.rect;
  if (r.z <= 0.0f || r.w <= 0.0f) return;  // scaled to nothing: hidden
  if (const Image* image = o.getComponent<Image>(); image && image->isActiveAndEnabled()) {
    UiItem item;
    item.kind = UiItem::Kind::Image;
    item.rect = r;
    item.color = image->color;
    item.sprite = image->sprite.name;
    item.rotation = place.rotation;
    item.source = o.id();
    list.ui.push_back(item);
  }
  if (const Slider* slider = o.getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
    UiItem back;
    back.rect = r;
    back.color = slider->backgroundColor;
    back.source = o.id();
    list.ui.push_back(back);
    UiItem fill = back;
    fill.rect.z = r.z * slider->normalized();
    fill.color = slider->fillColor;
    list.ui.push_back(fill);
  }
  if (const Text* text = o.getComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty()) {
    UiItem item;
    item.kind = UiItem::Kind::Text;
    item.rect = r;
    item.color = text->color;
    item.text = text->text;
    item.fontPixels = text->fontSize * place.scale.y * place.pixelsPerUnit;
    if (item.fontPixels < 1.0f) return;  // scaled away
    item.align = text->alignment;
    item.source = o.id();
    list.ui.push_back(item);
  }
}
}  // namespace

DrawList buildDrawList(const World& world) {
  DrawList list;
  list.width = world.screenWidth();
  list.height = world.screenHeight();
  list.scene = world.sceneLoads();
  std::vector<Camera*> cameras = world.findComponents<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // What the world shows is the same for every camera; only the view differs.
  std::vector<DrawMesh> meshes;
  for (const MeshRenderer* m : world.findComponents<MeshRenderer>()) {
    if (!m->isActiveAndEnabled()) continue;
    const glm::mat4 model = m->gameObject().worldMatrix();
    for (size_t i = 0; i < m->mesh.size(); ++i) {
      const MeshShape& shape = m->mesh[i];
      if (shape.bone.empty()) {
        meshes.push_back({shape, model, m->material.color()});
        continue;
      }
      // A piece on a bone: drawn where the bone is; the bone is not part of the geometry.
      const GameObject* bone = m->boneOf(i);
      if (!bone) warnMissingBone(*m, shape.bone);
      MeshShape piece = shape;
      piece.bone.clear();
      meshes.push_back({std::move(piece), bone ? bone->worldMatrix() : model, m->material.color()});
    }
  }
  std::vector<DrawPicture> pictures;
  for (const PictureRenderer* p : world.findComponents<PictureRenderer>()) {
    if (!p->isActiveAndEnabled() || p->sprite.empty()) continue;
    pictures.push_back({p->sprite.name, p->gameObject().worldMatrix(), p->size, p->color});
  }
  for (const Camera* cam : cameras) {
    if (!cam->isActiveAndEnabled()) continue;
    CameraView view;
    view.view = viewOf(cam->gameObject());
    view.fovY = cam->fieldOfView;
    view.nearZ = cam->nearClip;
    view.farZ = cam->farClip;
    view.clearColor = cam->clearColor;
    view.clear = cam->clear;
    view.meshes = meshes;
    view.pictures = pictures;
    list.cameras.push_back(std::move(view));
  }
  walkUi(world, [&](const Canvas&, const GameObject& o) { addUi(list, world, o); });
  if (const StageSides* sides = world.findComponent<StageSides>(); sides && sides->isActiveAndEnabled()) {
    list.sides = {sides->sprite.name, sides->color};
  } else if (!list.cameras.empty()) {
    list.sides.color = list.cameras.front().clearColor;
  }
  return list;
}

}  // namespace sg
