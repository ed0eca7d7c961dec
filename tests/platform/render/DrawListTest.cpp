// What a frame shows: meshes in their objects' places (pieces on bones in their bones'), UI in drawing
// order, nothing from inactive objects or disabled components.
#include "platform/EngineFixture.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "platform/ui/Button.h"

namespace sg::testing {
namespace {

using DrawListTest = EngineTest;

// The first piece names no bone and takes the matrix of Body; the second names Leg, a child that
// is both moved and turned, so the two matrices cannot be mistaken for each other. The pieces keep
// the order they have in the mesh.
TEST_F(DrawListTest, MeshPiecesOnBonesFollowTheirBones) {
  auto t = parse(R"({"objects": [
    {"name": "Cam", "position": [0, 0, 5], "rotation": [0, 180, 0], "components": [{"component": "Camera"}]},
    {"name": "Body", "position": [1, 0, 0], "components": [{"component": "MeshRenderer", "mesh": [
        {"primitive": "box"}, {"primitive": "capsule", "bone": "Leg"}]}],
     "children": [{"name": "Leg", "position": [0, -1, 0], "rotation": [30, 0, 0]}]},
    {"name": "Off", "active": false, "components": [{"component": "MeshRenderer", "mesh": [{"primitive": "box"}]}]}]})");
  world->instantiate(*t);
  const DrawList list = buildDrawList(*world);
  ASSERT_EQ(list.cameras.size(), 1u);
  const auto& meshes = list.cameras[0].meshes;
  ASSERT_EQ(meshes.size(), 2u) << "the inactive object draws nothing";
  EXPECT_EQ(meshes[0].model, world->findByPath("Body")->worldMatrix());
  EXPECT_EQ(meshes[1].model, world->findByPath("Body/Leg")->worldMatrix());
  EXPECT_TRUE(meshes[1].shape.bone.empty()) << "the bone is not part of the geometry";
  // The camera at z = 5 looking back at the origin sees the origin straight ahead, down its -z.
  const glm::vec4 eye = list.cameras[0].view * glm::vec4(0, 0, 0, 1);
  // The half turn of the camera is not exact in floats, so x may be a hair off zero.
  EXPECT_NEAR(eye.x, 0.0f, 1e-5f);
  EXPECT_NEAR(eye.z, -5.0f, 1e-5f);
}

// The builder works each object's world matrix out once a build; the next build sees where things are now.
TEST_F(DrawListTest, ABuilderPlacesWhatMovedSinceItsLastList) {
  // Bone names are paths below the renderer's object: "Leg/Foot" is the Foot under Leg. One piece
  // hangs on each, so the test covers a bone that moves and a bone that is replaced.
  auto t = parse(R"({"objects": [{"name": "Cam", "components": [{"component": "Camera"}]},
    {"name": "Body", "components": [{"component": "MeshRenderer", "mesh": [
        {"primitive": "box", "bone": "Leg"}, {"primitive": "box", "bone": "Leg/Foot"}]}],
     "children": [{"name": "Leg", "position": [0, -1, 0], "children": [{"name": "Foot"}]}]}]})");
  world->instantiate(*t);
  // The builder and the list both live through two builds, so anything remembered from the first
  // would show up in the second.
  DrawListBuilder builder;
  DrawList list;
  builder.build(*world, list);
  GameObject& leg = object("Body/Leg");
  leg.setLocalPosition({2, -1, 0});
  leg.setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 40))));
  // The step lets the old foot go before a new one is created with the same name and path. A
  // matrix remembered for the old object must not be handed to the new one, even if it occupies
  // the same slot.
  world->destroy(&object("Body/Leg/Foot"));
  world->step();
  world->create("Foot", &leg)->setLocalPosition({0, -0.5f, 0});  // may take the old foot's slot
  builder.build(*world, list);
  const auto& meshes = list.cameras.at(0).meshes;
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0].model, leg.worldMatrix());
  // With Body at the origin, the leg's 40 degree turn carries the foot's offset of (0, -0.5) to
  // about (0.32, -0.38), which puts the foot near (2.32, -1.38, 0).
  EXPECT_EQ(meshes[1].model, object("Body/Leg/Foot").worldMatrix());
}

// "Lge" matches no child of Body. The piece is still drawn, and since Body stands at x = 1, a
// piece dropped at the world's origin instead would be noticed. The warning names both the
// renderer's object and the bone it looked for.
TEST_F(DrawListTest, AMissingBoneLeavesThePieceOnItsRendererWithAWarning) {
  auto t = parse(R"({"objects": [{"name": "Cam", "components": [{"component": "Camera"}]},
    {"name": "Body", "position": [1, 0, 0], "components": [{"component": "MeshRenderer", "mesh": [
        {"primitive": "box", "bone": "Lge"}]}]}]})");
  world->instantiate(*t);
  const DrawList list = buildDrawList(*world);
  EXPECT_EQ(list.cameras.at(0).meshes.at(0).model, world->findByPath("Body")->worldMatrix());
  EXPECT_TRUE(logs.has(log::Level::Warning, {"bone not found", "Body -> Lge"}));
}

// A shade changes what is drawn: greyer (towards the colour's luma), darker, then paler (towards white),
// its alpha kept; the material and the picture's tint keep the colours they were given.
TEST_F(DrawListTest, AShadedRendererIsDrawnGreyerAndDarkerWhileItsColoursStay) {
  // Plain and Dim have the same colour and differ only in the shade, so any difference between
  // their entries comes from it.
  auto t = parse(R"({"objects": [{"name": "Cam", "components": [{"component": "Camera"}]},
    {"name": "Plain", "components": [{"component": "MeshRenderer", "mesh": [{"primitive": "box"}],
                                      "material": {"_Color": [1, 0, 0, 0.8]}}]},
    {"name": "Dim", "components": [{"component": "MeshRenderer", "mesh": [{"primitive": "box"}],
                                    "material": {"_Color": [1, 0, 0, 0.8]}, "shade": {"brightness": 0.5, "saturation": 0, "lift": 0.5}}]},
    {"name": "Face", "components": [{"component": "PictureRenderer", "sprite": "dev/badge", "color": [1, 0.5, 0.5, 1],
                                     "shade": {"brightness": 0.5, "saturation": 0.25, "lift": 0.1}}]}]})");
  world->instantiate(*t);
  const DrawList list = buildDrawList(*world);
  const auto& meshes = list.cameras.at(0).meshes;
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0].color, glm::vec4(1, 0, 0, 0.8f)) << "no shade draws the colour as it is";
  // The luma of pure red is 0.2126. Brightness makes it 0.1063, and a lift of 0.5 goes half of the
  // way from there to white: 0.05315 + 0.5 = 0.55315. The order matters, as lifting before
  // darkening would give about 0.303.
  const float grey = 0.2126f * 0.5f * 0.5f + 0.5f;
  EXPECT_NEAR(meshes[1].color.r, grey, 1e-6f);
  EXPECT_NEAR(meshes[1].color.g, grey, 1e-6f);
  EXPECT_NEAR(meshes[1].color.b, grey, 1e-6f);
  EXPECT_EQ(meshes[1].color.a, 0.8f);
  // Halfway to white, its differences are halved: its outline may stray twice as far.
  EXPECT_EQ(meshes[0].outline, 1.0f);
  EXPECT_EQ(meshes[1].outline, 2.0f);
  // The shade must not be written back into the material: the next build would then shade the
  // shaded colour again, and the object would fade a little more each frame.
  EXPECT_EQ(world->findByPath("Dim")->getComponent<MeshRenderer>()->material.color(),
            glm::vec4(1, 0, 0, 0.8f));
  const auto& picture = list.cameras.at(0).pictures.at(0);
  // Only brightness is worked into the tint: (1, 0.5, 0.5) times 0.5 is (0.5, 0.25, 0.25), with
  // alpha left at 1. Saturation and lift travel beside it as plain numbers.
  EXPECT_EQ(picture.tint, glm::vec4(0.5f, 0.25f, 0.25f, 1.0f));
  EXPECT_EQ(picture.saturation, 0.25f);
  EXPECT_EQ(picture.lift, 0.1f);
  EXPECT_EQ(world->findByPath("Face")->getComponent<PictureRenderer>()->color, glm::vec4(1, 0.5f, 0.5f, 1));
}

TEST_F(DrawListTest, AShadeOutsideItsRangeOrWithAnUnknownKeyIsALoadError) {
  // Each text breaks one rule: a negative value for each of the three keys, a key that does not
  // exist, and a bare number where an object belongs.
  for (const char* shade :
       {R"({"brightness": -0.1})", R"({"saturation": -1})", R"({"lift": -0.5})", R"({"glow": 1})", "0.5"}) {
    SCOPED_TRACE(shade);
    EXPECT_THROW(
        parse(std::string(
                  R"({"objects": [{"name": "A", "components": [{"component": "MeshRenderer", "shade": )") +
              shade + "}]}]}"),
        SceneError);
  }
}

TEST_F(DrawListTest, ACameraSeesItsOwnRightOnTheRightOfTheScreen) {
  // The queue walks heaven-bound souls to +x: they must leave on the right of a camera looking down +z.
  auto t = parse(
      R"({"objects": [{"name": "Cam", "position": [0, 1, -4], "components": [{"component": "Camera"}]}]})");
  world->instantiate(*t);
  const glm::mat4 view = buildDrawList(*world).cameras.at(0).view;
  // In right-handed axes, a camera merely turned to look down +z would have +x on its left. The
  // view therefore mirrors: x is kept and z is negated, so the point (4, 0, 0), seen from (0, 1,
  // -4), lands at x = 4 and z = -4.
  const glm::vec4 heaven = view * glm::vec4(4, 0, 0, 1);
  EXPECT_GT(heaven.x, 0.0f);
  EXPECT_LT(heaven.z, 0.0f) << "in front of the eye";
}

TEST_F(DrawListTest, UiIsListedInDrawingOrderWithoutHiddenParts) {
  // Top comes first in the scene but has the higher sort order, so a list in plain scene order
  // would fail here. Hidden sits between two visible siblings and has only its Image disabled, not
  // the object.
  auto t = parse(R"({"objects": [
    {"name": "Top", "components": [{"component": "Canvas", "sortOrder": 1}], "children": [
      {"name": "Over", "components": [{"component": "UiRect"}, {"component": "Image", "color": [1, 0, 0, 1]}]}]},
    {"name": "Base", "components": [{"component": "Canvas"}], "children": [
      {"name": "Back", "components": [{"component": "UiRect"}, {"component": "Image", "color": [0, 1, 0, 1]}]},
      {"name": "Hidden", "components": [{"component": "UiRect"}, {"component": "Image", "enabled": false}]},
      {"name": "Label", "components": [{"component": "UiRect"}, {"component": "Text", "text": "Hi", "fontSize": 100}]}]}]})");
  world->instantiate(*t);
  // At this window size one reference unit is half a pixel, which turns the font size of 100 into
  // 50.
  world->setScreenSize(540, 960);
  const DrawList list = buildDrawList(*world);
  // Back, Label and Over remain. Within a canvas the siblings keep their scene order, so Label
  // follows Back, and the canvas above comes after both.
  ASSERT_EQ(list.ui.size(), 3u);
  EXPECT_EQ(list.ui[0].color, glm::vec4(0, 1, 0, 1)) << "the lower sort order first";
  EXPECT_EQ(list.ui[1].kind, UiItem::Kind::Text);
  EXPECT_FLOAT_EQ(list.ui[1].fontPixels, 50.0f) << "reference units scaled to the window";
  EXPECT_EQ(list.ui[2].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(DrawListTest, AButtonThatCannotBePressedIsDrawnDimmedWithWhatIsOnIt) {
  // The items are listed parent first: Buy's image, its Label, then Own, and last Beside. The
  // checks below rely on these four positions.
  auto t = parse(R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
    {"name": "Buy", "components": [{"component": "UiRect"}, {"component": "Image", "color": [0.4, 0.8, 0.2, 1]},
       {"component": "Button", "disabledColor": [0.5, 0.5, 0.5, 0.8]}],
     "children": [{"name": "Label", "components": [{"component": "UiRect"},
                                                   {"component": "Text", "text": "BUY", "color": [0, 0.2, 0, 1]}]},
                  {"name": "Own", "components": [{"component": "UiRect"}, {"component": "Image"},
                                                 {"component": "Button"}]}]},
    {"name": "Beside", "components": [{"component": "UiRect"}, {"component": "Image"}]}]}]})");
  world->instantiate(*t);
  Button* buy = world->findByPath("Canvas/Buy")->getComponent<Button>();
  struct Case {
    const char* name;
    bool interactable, enabled;
    glm::vec4 image, label;
  };
  // Dimming multiplies channel by channel, alpha too: green becomes (0.2, 0.4, 0.1, 0.8) and the
  // label's dark green (0, 0.1, 0, 0.8).
  const glm::vec4 green{0.4f, 0.8f, 0.2f, 1.0f}, dark{0.0f, 0.2f, 0.0f, 1.0f}, dim{0.5f, 0.5f, 0.5f, 0.8f};
  for (const Case& c :
       {Case{"pressable", true, true, green, dark}, Case{"not now", false, true, green * dim, dark * dim},
        // A disabled Button is no button: it takes no press and is drawn as it is.
        Case{"no button", false, false, green, dark}}) {
    SCOPED_TRACE(c.name);
    // Every case sets both flags, so none depends on what the case before it left on the shared
    // button.
    buy->interactable = c.interactable;
    buy->setEnabled(c.enabled);
    const DrawList list = buildDrawList(*world);
    ASSERT_EQ(list.ui.size(), 4u);
    EXPECT_EQ(list.ui[0].color, c.image);
    EXPECT_EQ(list.ui[1].color, c.label);
    // Dimming passes from a button down to its children but stops at a child with a Button of its
    // own. Beside, checked next, is a sibling of Buy and so is never reached.
    EXPECT_EQ(list.ui[2].color, glm::vec4(1.0f)) << "a pressable button on it answers for itself";
    EXPECT_EQ(list.ui[3].color, glm::vec4(1.0f));
  }
}

// The window refills one list every frame; what a busier frame left in it must not show in the next.
TEST_F(DrawListTest, AListRefilledFromABusierFrameHoldsExactlyWhatAFreshOneHolds) {
  // The bone path and the label are longer than the usual small-string buffers, so a refill really
  // deals with strings whose memory is kept on the heap.
  auto t = parse(R"({"objects": [
    {"name": "Cam", "components": [{"component": "Camera"}]},
    {"name": "Body", "components": [{"component": "MeshRenderer", "mesh": [
        {"primitive": "box"}, {"primitive": "capsule", "bone": "Leg/Foot/Toe/TheLongestNameOfABone"}]}],
     "children": [{"name": "Leg", "children": [{"name": "Foot", "children": [{"name": "Toe", "children": [
        {"name": "TheLongestNameOfABone", "position": [0, -1, 0]}]}]}]}]},
    {"name": "Ui", "components": [{"component": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"component": "UiRect"}, {"component": "Slider"}]},
      {"name": "Badge", "components": [{"component": "UiRect"}, {"component": "Image", "color": [1, 0, 0, 1]}]},
      {"name": "Label", "components": [{"component": "UiRect"},
        {"component": "Text", "text": "A text long enough to live on the heap", "fontSize": 40}]}]}]})");
  world->instantiate(*t);
  world->setScreenSize(540, 960);
  DrawListBuilder builder;
  DrawList reused;
  builder.build(*world, reused);
  // Badge and Label give one item each, so the slider accounts for the other two, and it comes
  // first.
  ASSERT_EQ(reused.ui.size(), 4u);

  // Fewer things, and each slot left over from last frame now holds another kind of item.
  world->findByPath("Ui/Bar")->setActive(false);
  // The last piece is the capsule on the long bone path. With the slider gone as well, Badge and
  // Label move from slots 2 and 3 into slots 0 and 1, over what the slider had written there.
  world->findByPath("Body")->getComponent<MeshRenderer>()->mesh.pop_back();
  builder.build(*world, reused);
  // A list built from nothing has no past, which makes it the measure for the refilled one.
  const DrawList fresh = buildDrawList(*world);
  ASSERT_EQ(reused.cameras.size(), fresh.cameras.size());
  ASSERT_EQ(reused.cameras[0].meshes.size(), 1u);
  EXPECT_EQ(reused.cameras[0].meshes[0].shape, fresh.cameras[0].meshes[0].shape);
  ASSERT_EQ(reused.ui.size(), fresh.ui.size());
  // Fields are compared one by one, including those an item's kind has no use for: a text or
  // sprite left from the slot's former item would show here.
  for (size_t i = 0; i < fresh.ui.size(); ++i) {
    SCOPED_TRACE(i);
    const UiItem &a = reused.ui[i], &b = fresh.ui[i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.sprite, b.sprite);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fontPixels, b.fontPixels);
    EXPECT_EQ(a.align, b.align);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.source, b.source);
  }
}

// A refilled list gets what the world shows into its first camera's lists and copies it to the others:
// whichever cameras are on, each holds all of it, and none what an earlier frame left.
TEST_F(DrawListTest, EveryCameraOfARefilledListShowsWhatTheWorldShowsNow) {
  // The two cameras differ in depth, and Body has two pieces of different kinds, so a copy that
  // stopped after the first piece would be caught.
  auto t = parse(R"({"objects": [
    {"name": "Back", "components": [{"component": "Camera", "depth": 0}]},
    {"name": "Front", "components": [{"component": "Camera", "depth": 1}]},
    {"name": "Body", "components": [{"component": "MeshRenderer", "mesh": [{"primitive": "box"}, {"primitive": "sphere"}]}]},
    {"name": "Sign", "components": [{"component": "PictureRenderer", "sprite": "dev/badge"}]}]})");
  world->instantiate(*t);
  struct Case {
    const char* name;
    bool back, front, body, sign;
  };
  DrawListBuilder builder;
  DrawList reused;
  // The order of the cases is part of the test, since they share one list. The cameras go 2, 1, 2,
  // 0, 1: the second view returns just when the body is gone, so meshes it held in the first case
  // must not reappear, and the last case follows a frame with no camera at all.
  for (const Case& c :
       {Case{"both cameras", true, true, true, true}, Case{"the first one off", false, true, true, true},
        Case{"both again, the body gone", true, true, false, true},
        Case{"no camera", false, false, true, true}, Case{"one, the sign gone", true, false, true, false}}) {
    SCOPED_TRACE(c.name);
    object("Back").setActive(c.back);
    object("Front").setActive(c.front);
    object("Body").setActive(c.body);
    object("Sign").setActive(c.sign);
    builder.build(*world, reused);
    ASSERT_EQ(reused.cameras.size(), size_t(c.back) + size_t(c.front));
    // The loop has nothing to check when no camera is on; that case matters for what it leaves to
    // the next.
    for (const CameraView& view : reused.cameras) {
      ASSERT_EQ(view.meshes.size(), c.body ? 2u : 0u);
      if (c.body) {
        // The sphere is the second piece in the scene, so this also checks that every camera gets
        // the pieces in their order.
        EXPECT_EQ(view.meshes[1].shape.kind, MeshShape::Kind::Sphere);
      }
      ASSERT_EQ(view.pictures.size(), c.sign ? 1u : 0u);
      if (c.sign) {
        EXPECT_EQ(view.pictures[0].sprite, "dev/badge");
      }
    }
  }
}

}  // namespace
}  // namespace sg::testing
