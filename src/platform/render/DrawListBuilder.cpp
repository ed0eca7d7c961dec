#include "DrawListBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>

#include "Camera.h"
#include "MeshRenderer.h"
#include "PictureRenderer.h"
#include "StageSides.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWalk.h"

namespace sg {

namespace {
// A bone path that names nothing (a typo in a template) leaves the piece on its renderer; say so once.
void warnMissingBone(const MeshRenderer& renderer, const std::string& bone) {
  static std::set<std::string> warned;
  const std::string where = renderer.gameObject().path() + " -> " + bone;
  if (warned.insert(where).second) log::warning("mesh piece bone not found: " + where);
}

// The next element of a list being refilled: the one left from the last frame, reset to its defaults
// but with its strings' room kept, or a new one.
UiItem& nextItem(std::vector<UiItem>& items, size_t& used) {
  if (used == items.size()) {
    items.emplace_back();
    return items[used++];
  }
  UiItem& item = items[used++];
  std::string sprite = std::move(item.sprite), text = std::move(item.text);
  item = UiItem{};
  sprite.clear();
  text.clear();
  item.sprite = std::move(sprite);
  item.text = std::move(text);
  return item;
}

template <class T>
T& nextSlot(std::vector<T>& v, size_t& used) {
  if (used == v.size()) v.emplace_back();
  return v[used++];
}

// A button that cannot be pressed now is drawn dimmed, with everything on it.
glm::vec4 tintOf(const GameObject& o) {
  const Button* button = o.getComponentInParent<Button>();
  return button && button->dimmed() ? button->disabledColor : glm::vec4(1.0f);
}

void addUi(DrawList& list, size_t& used, const World& world, const GameObject& o) {
  const UiRect* rect = o.getComponent<UiRect>();
  if (!rect) return;
  const UiRect::Placement place = rect->placement(world.screenWidth(), world.screenHeight());
  const glm::vec4 r = place.rect;
  if (r.z <= 0.0f || r.w <= 0.0f) return;  // scaled to nothing: hidden
  const glm::vec4 tint = tintOf(o);
  if (const Image* image = o.getComponent<Image>(); image && image->isActiveAndEnabled()) {
    UiItem& item = nextItem(list.ui, used);
    item.kind = UiItem::Kind::Image;
    item.rect = r;
    item.color = image->color * tint;
    item.sprite = image->sprite.name;
    item.rotation = place.rotation;
    item.onWindow = place.onWindow;
    item.source = o.id();
  }
  if (const Slider* slider = o.getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
    UiItem& back = nextItem(list.ui, used);
    back.rect = r;
    back.color = slider->backgroundColor * tint;
    back.onWindow = place.onWindow;
    back.source = o.id();
    UiItem& fill = nextItem(list.ui, used);
    fill.rect = r;
    fill.rect.z = r.z * slider->normalized();
    fill.color = slider->fillColor * tint;
    fill.onWindow = place.onWindow;
    fill.source = o.id();
  }
  if (const Text* text = o.getComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty()) {
    const float fontPixels = text->fontSize * place.scale.y * place.pixelsPerUnit;
    if (fontPixels < 1.0f) return;  // scaled away
    UiItem& item = nextItem(list.ui, used);
    item.kind = UiItem::Kind::Text;
    item.rect = r;
    item.color = text->color * tint;
    item.text = text->text;
    item.fontPixels = fontPixels;
    item.align = text->alignment;
    item.onWindow = place.onWindow;
    item.source = o.id();
  }
}
}  // namespace

glm::mat4 DrawListBuilder::worldMatrixOf(const GameObject& o) {
  const size_t slot = o.id().index;
  if (slot < placed_.size() && placed_[slot].build == builds_) return placed_[slot].matrix;
  const glm::mat4 matrix = o.parent() ? worldMatrixOf(*o.parent()) * o.localMatrix() : o.localMatrix();
  if (slot >= placed_.size()) placed_.resize(slot + 1);
  placed_[slot] = {builds_, matrix};
  return matrix;
}

void DrawListBuilder::build(const World& world, DrawList& list) {
  ++builds_;
  list.width = world.screenWidth();
  list.height = world.screenHeight();
  list.scene = world.sceneLoads();
  world.findComponents(cameras_, meshRenderers_, pictureRenderers_);
  // By depth, stable (a stable sort would allocate; there are only a few cameras).
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t k = i; k > 0 && cameras_[k]->depth < cameras_[k - 1]->depth; --k)
      std::swap(cameras_[k], cameras_[k - 1]);
  size_t views = 0;
  for (const Camera* cam : cameras_) {
    if (!cam->isActiveAndEnabled()) continue;
    CameraView& view = nextSlot(list.cameras, views);
    view.view = Camera::viewOf(worldMatrixOf(cam->gameObject()));
    view.fovY = cam->fieldOfView;
    view.nearZ = cam->nearClip;
    view.farZ = cam->farClip;
    view.clearColor = cam->clearColor;
    view.clear = cam->clear;
  }
  list.cameras.resize(views);
  // What the world shows is the same for every camera; only the view differs. It goes into the first
  // camera's lists (whose room is kept from the last frame), and is copied to the others.
  std::vector<DrawMesh>& meshList = views > 0 ? list.cameras[0].meshes : meshes_;
  std::vector<DrawPicture>& pictureList = views > 0 ? list.cameras[0].pictures : pictures_;
  size_t meshes = 0;
  for (const MeshRenderer* m : meshRenderers_) {
    if (!m->isActiveAndEnabled()) continue;
    const glm::mat4 model = worldMatrixOf(m->gameObject());
    const glm::vec4 color = m->shade.apply(m->material.color());
    const float outline = m->shade.outlineScale();
    for (size_t i = 0; i < m->mesh.size(); ++i) {
      const MeshShape& shape = m->mesh[i];
      DrawMesh& mesh = nextSlot(meshList, meshes);
      // A piece on a bone is drawn where the bone is; the bone is not part of the geometry.
      mesh.shape = shape;
      mesh.shape.bone.clear();
      mesh.color = color;
      mesh.model = model;
      mesh.backdrop = m->backdrop;
      mesh.outline = outline;
      if (shape.bone.empty()) continue;
      const GameObject* bone = m->boneOf(i);
      if (!bone) warnMissingBone(*m, shape.bone);
      if (bone) mesh.model = worldMatrixOf(*bone);
    }
  }
  meshList.resize(meshes);
  size_t pictures = 0;
  for (const PictureRenderer* p : pictureRenderers_) {
    if (!p->isActiveAndEnabled() || p->sprite.empty()) continue;
    DrawPicture& picture = nextSlot(pictureList, pictures);
    picture.sprite = p->sprite.name;
    picture.model = worldMatrixOf(p->gameObject());
    picture.size = p->size;
    picture.tint = glm::vec4(glm::vec3(p->color) * p->shade.brightness, p->color.a);
    picture.saturation = p->shade.saturation;
    picture.lift = p->shade.lift;
    picture.backdrop = p->backdrop;
  }
  pictureList.resize(pictures);
  for (size_t i = 1; i < views; ++i) {
    list.cameras[i].meshes = meshList;
    list.cameras[i].pictures = pictureList;
  }
  size_t items = 0;
  struct Visit {
    DrawList& list;
    size_t& used;
    const World& world;
  } visit{list, items, world};
  walkUi(world, canvases_,
         [v = &visit](const Canvas&, const GameObject& o) { addUi(v->list, v->used, v->world, o); });
  list.ui.resize(items);
  if (const StageSides* sides = world.findComponent<StageSides>(); sides && sides->isActiveAndEnabled()) {
    list.sides.sprite = sides->sprite.name;
    list.sides.rightSprite = sides->rightSprite.name;
    list.sides.color = sides->color;
    list.sides.width = sides->width;
  } else {
    list.sides.sprite.clear();
    list.sides.rightSprite.clear();
    list.sides.width = 0.0f;
    list.sides.color = list.cameras.empty() ? SideArt{}.color : list.cameras.front().clearColor;
  }
}

DrawList buildDrawList(const World& world) {
  DrawList list;
  DrawListBuilder().build(world, list);
  return list;
}

}  // namespace sg
