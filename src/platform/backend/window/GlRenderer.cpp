#include "GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/scene/Assets.h"

namespace sg {
namespace {

// Maps the unit quad onto a rectangle given by its lower left corner and size.
glm::mat4 rectangle(glm::vec2 corner, glm::vec2 size) {
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(corner + size / 2.0f, 0.0f));
  return glm::scale(moved, glm::vec3(size, 1.0f));
}

glm::mat4 perspective(const CameraView& camera, float aspect) {
  // Bad camera data must not turn the whole view into NaNs.
  const float fov = glm::radians(std::clamp(camera.fovY, 1.0f, 179.0f));
  const float nearZ = std::max(camera.nearZ, 1e-4f);
  return glm::perspective(fov, aspect, nearZ, std::max(camera.farZ, nearZ * 2.0f));
}

// Pictures are baked at the size they show on a stage this many pixels high (the interface's reference
// height); a stage half as high or less shows them at half that size.
constexpr int kBakedStageHeight = 1920;

}  // namespace

GlRenderer::GlRenderer(const GlFunctions& gl, bool es, const std::filesystem::path& assets, AntiAliasing aa)
    : gl_(gl),
      target_(gl, es, aa),
      overdraw_(gl, es),
      backdrop_(gl, aa),
      meshes_(gl, es, stats_),
      quads_(gl, es, stats_),
      sprites_(gl, assets / "sprites"),
      texts_(gl, assets / kFontFile) {}

void GlRenderer::render(const DrawList& list, glm::ivec2 drawable, glm::ivec2 window) {
  stats_ = {};
  if (drawable.x <= 0 || drawable.y <= 0) return;  // minimised
  sprites_.beginFrame(list.scene);
  if (showOverdraw_) {
    countOverdraw(list, drawable, window);
    overdraw_.show();
    return;
  }
  draw(list, drawable, window);
  texts_.endFrame();
}

void GlRenderer::setCounting(bool counting) {
  counting_ = counting;
  meshes_.setCounting(counting);
  quads_.setCounting(counting);
}

double GlRenderer::countOverdraw(const DrawList& list, glm::ivec2 drawable, glm::ivec2 window) {
  if (drawable.x <= 0 || drawable.y <= 0) return 0.0;
  setCounting(true);
  const bool counted = draw(list, drawable, window);
  setCounting(false);
  texts_.endFrame();
  return counted ? overdraw_.perPixel() : 0.0;
}

bool GlRenderer::draw(const DrawList& list, glm::ivec2 drawable, glm::ivec2 window) {
  // Textures were freed since the last frame (texts given up at its end, pictures of a scene gone). In
  // a frame, only the backdrop frees any: the sprite cache frees a picture in get() only before it is
  // first drawn in the frame (to load it sharper), and texts are given up at the frame's end.
  quads_.forgetTextures();
  gl_.DepthFunc(GL_LESS);
  gl_.CullFace(GL_BACK);
  const glm::vec2 ui =
      list.width > 0 && list.height > 0 ? glm::vec2(list.width, list.height) : glm::vec2(window);
  // The stage in drawable pixels: the whole drawable, unless the list sits in a narrower part of the
  // window; then the sides get their art and nothing of the stage may spill onto them.
  glm::ivec4 stage{0, 0, drawable.x, drawable.y};
  const bool letterboxed = list.stageOrigin != glm::ivec2(0) && window.x > 0 && window.y > 0;
  if (letterboxed) {
    const glm::vec2 toDrawable = glm::vec2(drawable) / glm::vec2(window);
    stage = {glm::round(glm::vec2(list.stageOrigin) * toDrawable), glm::round(ui * toDrawable)};
  }
  sprites_.setShrink(stage.w * 2 <= kBakedStageHeight ? 1 : 0);
  const int flattened = prepareBackdrop(list, stage);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (counting_) {
    if (!overdraw_.begin(drawable)) return false;
  } else {
    target_.begin(drawable);
  }
  if (letterboxed) {
    drawSides(list.sides, drawable, stage);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(stage.x, stage.y, stage.z, stage.w);
  }
  gl_.Viewport(stage.x, stage.y, stage.z, stage.w);
  for (size_t i = 0; i < list.cameras.size(); ++i)
    drawCamera(list.cameras[i], stage, int(i) == flattened ? Layers::Foreground : Layers::All);
  // The interface goes over the resolved scene, single-sampled: its pictures and texts carry soft edges
  // of their own (a clear border that filtering blends), so more samples would only cost time.
  if (letterboxed) gl_.Disable(GL_SCISSOR_TEST);  // it would clip the resolve too
  if (!counting_) target_.resolve();
  if (ui.x > 0 && ui.y > 0) {
    // The interface is laid out from the stage's corner. On a letterboxed window it is drawn over the
    // whole drawable, so that what is laid out on the window reaches the sides; the rest is clipped to
    // the stage.
    glm::vec4 view{0.0f, 0.0f, ui};
    if (letterboxed) {
      gl_.Viewport(0, 0, drawable.x, drawable.y);
      view = {-glm::vec2(list.stageOrigin), glm::vec2(window)};
    }
    drawUi(list.ui, view, static_cast<float>(stage.w) / ui.y, letterboxed ? &stage : nullptr);
  }
  return true;
}

int GlRenderer::prepareBackdrop(const DrawList& list, const glm::ivec4& stage) {
  const auto found = std::find_if(list.cameras.begin(), list.cameras.end(), Backdrop::flattens);
  if (found == list.cameras.end()) {
    if (backdrop_.texture()) quads_.forgetTextures();
    backdrop_.clear();  // a scene without one holds no picture of the last one's
    return -1;
  }
  const CameraView& camera = *found;
  const glm::ivec2 size{stage.z, stage.w};
  if (!backdrop_.shows(camera, size)) {
    const bool begun = backdrop_.begin(camera, size);
    quads_.forgetTextures();  // the backdrop's last picture may be gone
    if (!begun) return -1;
    const bool counting = counting_;
    setCounting(false);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 projection = perspective(camera, float(size.x) / float(size.y));
    gl_.Enable(GL_DEPTH_TEST);
    blend(false);
    meshes_.begin(camera.view, projection, size.y);
    meshes_.drawOpaque(camera.meshes, Layers::Backdrop);
    drawBlended(camera, projection, size.y, Layers::Backdrop);
    backdrop_.end();
    setCounting(counting);
    // Its pictures are in the backdrop's now, until that is drawn again.
    for (const DrawPicture& picture : camera.pictures)
      if (picture.backdrop) sprites_.release(picture.sprite, true);
    quads_.forgetTextures();  // those, and the backdrop's picture when it was made anew
  }
  return int(found - list.cameras.begin());
}

void GlRenderer::drawSides(const SideArt& sides, glm::ivec2 drawable, const glm::ivec4& stage) {
  gl_.Viewport(0, 0, drawable.x, drawable.y);
  gl_.ClearColor(sides.color.r, sides.color.g, sides.color.b, 1.0f);
  if (!counting_) gl_.Clear(GL_COLOR_BUFFER_BIT);  // a clear costs a GPU no fragments
  if (sides.sprite.empty()) return;
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  blend(true);
  quads_.begin();
  const glm::mat4 projection = glm::ortho(0.0f, float(drawable.x), 0.0f, float(drawable.y));
  const float height = float(drawable.y);
  const float left = sides.width > 0.0f ? sides.width * height : float(stage.x);
  const float right = sides.width > 0.0f ? sides.width * height : float(drawable.x - stage.x - stage.z);
  // The art's right edge meets the stage on the left; on the right side it is mirrored. What runs past
  // the window's edge is cut there.
  const float stageLeft = float(stage.x), stageRight = float(stage.x + stage.z);
  quads_.draw(projection * rectangle({stageLeft - left, 0.0f}, {left, height}), sprite(sides.sprite),
              glm::vec4(1.0f));
  quads_.draw(projection * rectangle({stageRight + right, 0.0f}, {-right, height}),
              sprite(sides.rightSprite.empty() ? sides.sprite : sides.rightSprite), glm::vec4(1.0f));
  quads_.flush();
}

void GlRenderer::drawCamera(const CameraView& camera, const glm::ivec4& stage, Layers layers) {
  const float aspect = static_cast<float>(stage.z) / static_cast<float>(stage.w);
  const int viewportHeight = stage.w;
  if (layers == Layers::Foreground) drawBackdrop(stage);
  // Every camera starts with fresh depth so a later one draws over the earlier ones.
  const glm::vec4& c = camera.clearColor;
  gl_.ClearColor(c.r, c.g, c.b, c.a);
  gl_.DepthMask(GL_TRUE);
  // While counting, the colour is the count so far: what a later camera's clear hides was drawn all the
  // same. A backdrop's picture covers the whole stage, its clear colour in it.
  const bool clearColor = camera.clear && !counting_ && layers != Layers::Foreground;
  gl_.Clear(clearColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  blend(false);
  const glm::mat4 projection = perspective(camera, aspect);
  meshes_.begin(camera.view, projection, viewportHeight);
  if (layers == Layers::Foreground) {
    // The backdrop's solid things still hide what passes behind them (a soul sinking through the
    // ground), so their depth is drawn again, with no colour: that costs no fragment shading or
    // blending, and the counting pass does not count it.
    gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    meshes_.drawOpaque(camera.meshes, Layers::Backdrop);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  meshes_.drawOpaque(camera.meshes, layers);
  drawBlended(camera, projection, viewportHeight, layers);
}

void GlRenderer::drawBackdrop(const glm::ivec4& stage) {
  // Opaque, behind everything and of the stage's size: where the frame's buffers hold one sample a pixel,
  // its pixels are copied in as they are. A software renderer does that as a copy of memory (llvmpipe,
  // 540x960: about 4 ms less processor time a frame than a shaded, filtered fragment for each pixel), and
  // it does it at once as long as nothing waits to be drawn into the buffers: so the copy comes before
  // the frame's clear. A multisampled frame cannot be copied into, and the counting pass counts the
  // backdrop as the one fragment a pixel a quad gives.
  if (!counting_ && target_.samples() == 0) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, backdrop_.framebuffer());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.framebuffer());
    const glm::ivec2 size = backdrop_.size();
    gl_.BlitFramebuffer(0, 0, size.x, size.y, stage.x, stage.y, stage.x + size.x, stage.y + size.y,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    return;
  }
  // No depth is tested or written, and it blends with nothing.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  blend(false);
  quads_.begin();
  SpriteRegion whole;
  whole.texture = backdrop_.texture();
  whole.uv = {0.0f, 1.0f, 1.0f, 0.0f};  // the picture's first row is its bottom
  quads_.draw(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 2.0f, 1.0f)), whole, glm::vec4(1.0f));
  quads_.flush();
}

void GlRenderer::drawBlended(const CameraView& camera, const glm::mat4& projection, int viewportHeight,
                             Layers layers) {
  blended_.clear();
  for (const DrawMesh& mesh : camera.meshes) {
    if (!drawn(layers, mesh.backdrop)) continue;
    if (mesh.color.a > 0.0f && mesh.color.a < 1.0f) {
      blended_.push_back({(camera.view * mesh.model * glm::vec4(mesh.shape.offset, 1.0f)).z, &mesh, nullptr});
    }
  }
  for (const DrawPicture& picture : camera.pictures) {
    if (picture.tint.a > 0.0f && drawn(layers, picture.backdrop))
      blended_.push_back({(camera.view * picture.model)[3].z, nullptr, &picture});
  }
  if (blended_.empty()) return;
  // Far to near, ties in list order: an insertion sort, as std::stable_sort would allocate every frame
  // and a scene has a few dozen see-through things at most.
  for (size_t i = 1; i < blended_.size(); ++i)
    for (size_t k = i; k > 0 && blended_[k].depth < blended_[k - 1].depth; --k)
      std::swap(blended_[k], blended_[k - 1]);
  blend(true);
  gl_.DepthMask(GL_FALSE);  // see-through things hide nothing behind them that is drawn later
  bool quadsBound = false;
  for (const Blended& item : blended_) {
    if (item.mesh) {
      if (quadsBound) {
        quads_.flush();
        meshes_.begin(camera.view, projection, viewportHeight);
      }
      quadsBound = false;
      meshes_.draw(*item.mesh);
      continue;
    }
    if (!quadsBound) {
      quads_.begin();
      gl_.Disable(GL_CULL_FACE);  // pictures show from both sides
    }
    quadsBound = true;
    const DrawPicture& p = *item.picture;
    // A picture reads the right way round from its front (+z) side, like a face turned to the viewer.
    const glm::mat4 model = glm::scale(p.model, glm::vec3(-p.size.x, p.size.y, 1.0f));
    quads_.draw(projection * camera.view * model, sprite(p.sprite, true), p.tint, {p.saturation, p.lift});
  }
  quads_.flush();
  gl_.DepthMask(GL_TRUE);
}

void GlRenderer::drawUi(const std::vector<UiItem>& items, const glm::vec4& view, float pixelScale,
                        const glm::ivec4* stage) {
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  blend(true);
  quads_.begin();
  const glm::mat4 projection = glm::ortho(view.x, view.x + view.z, view.y, view.y + view.w);
  drawnTexts_.assign(items.size(), {});
  bool clipped = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const UiItem& item = items[i];
    // What is laid out on the window comes in runs (a popup's dim, a glow and its rays): the clip
    // changes, and the quads waiting go, only where a run begins or ends.
    if (const bool clip = stage && !item.onWindow; clip != clipped) {
      quads_.flush();
      if (clip) {
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(stage->x, stage->y, stage->z, stage->w);
      } else {
        gl_.Disable(GL_SCISSOR_TEST);
      }
      clipped = clip;
    }
    if (item.kind == UiItem::Kind::Text) {
      drawnTexts_[i] = drawText(item, projection, pixelScale);
    } else {
      glm::mat4 model = rectangle({item.rect.x, item.rect.y}, {item.rect.z, item.rect.w});
      if (item.rotation != 0.0f) {
        const glm::vec3 centre{item.rect.x + item.rect.z / 2.0f, item.rect.y + item.rect.w / 2.0f, 0.0f};
        model = glm::translate(glm::mat4(1.0f), centre) *
                glm::rotate(glm::mat4(1.0f), glm::radians(item.rotation), {0.0f, 0.0f, 1.0f}) *
                glm::translate(glm::mat4(1.0f), -centre) * model;
      }
      // Looked up even when faded out, so a picture loads when its item first shows up, as ever; but a
      // picture of no alpha leaves every pixel as it was and costs no quad.
      const SpriteRegion region = sprite(item.sprite);
      if (item.color.a > 0.0f) quads_.draw(projection * model, region, item.color);
    }
  }
  quads_.flush();
  if (clipped) gl_.Disable(GL_SCISSOR_TEST);
}

DrawnText GlRenderer::drawText(const UiItem& item, const glm::mat4& projection, float pixelScale) {
  // TextAlign runs row by row from the top left: column 0..2 is left to right, row 0..2 top to bottom.
  const int column = static_cast<int>(item.align) % 3;
  const int row = static_cast<int>(item.align) / 3;
  const TextCache::Lines lines = column == 0   ? TextCache::Lines::Left
                                 : column == 1 ? TextCache::Lines::Center
                                               : TextCache::Lines::Right;
  // Rendered at the drawable's resolution, so text stays sharp on a high-density screen.
  const int pixels = static_cast<int>(std::lround(item.fontPixels * pixelScale));
  const int wrap = std::max(0, static_cast<int>(std::lround(item.rect.z * pixelScale)));
  DrawnText drawn;
  TextCache::Shape shape;
  const TextCache::Region* text = texts_.get(item.text, pixels, wrap, lines, &shape);
  drawn.splitWord = shape.splitWord;
  drawn.missingGlyph = shape.missingGlyph;
  if (!text) return drawn;
  const glm::vec2 size = glm::vec2(text->width, text->height) / pixelScale;
  const glm::vec4& r = item.rect;
  glm::vec2 corner{r.x + (r.z - size.x) * static_cast<float>(column) / 2.0f,
                   r.y + (r.w - size.y) * static_cast<float>(2 - row) / 2.0f};
  // Whole drawable pixels, so each texel lands on one pixel.
  corner = glm::round(corner * pixelScale) / pixelScale;
  if (item.color.a > 0.0f)
    quads_.drawText(projection * rectangle(corner, size), text->texture, text->uv, item.color);
  // The ink box counts its rows from the texture's top; the interface's y runs up.
  const SDL_Rect& ink = shape.ink;
  drawn.ink = glm::vec4(corner.x + ink.x / pixelScale, corner.y + size.y - (ink.y + ink.h) / pixelScale,
                        ink.w / pixelScale, ink.h / pixelScale);
  return drawn;
}

}  // namespace sg
