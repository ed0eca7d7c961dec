// Components found by type: by their type's id where classes declare one, with a base type finding its
// derived types, and by dynamic_cast for classes that declare none.
#include "platform/EngineFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sg::testing {
namespace {

using ComponentLookup = EngineTest;

// Derives from a declared class without a type of its own: it shares MeshRenderer::staticType().
class UndeclaredMesh : public MeshRenderer {};
// Declares a type of its own that inherits MeshRenderer's.
class DeclaredMesh : public MeshRenderer {
 public:
  static const ComponentType& staticType() {
    static const auto type = ComponentType::of<DeclaredMesh>(
        "DeclaredMesh", [](Fields<DeclaredMesh>& f) { f.inherit<MeshRenderer>(); });
    return type;
  }
};
// A test's ad-hoc component, with no type at all.
class Plain : public Component {};

template <class T>
bool finds(const GameObject& o) {
  return o.getComponent<T>() != nullptr;
}

TEST_F(ComponentLookup, ABaseFindsItsDerivedClassesAndNeverTheOtherWayRound) {
  struct Case {
    const char* made;
    std::function<void(GameObject&)> add;
    bool asMesh, asSkinned, asUndeclared, asDeclared, asPlain, asImage;
  };
  const std::vector<Case> cases = {
      {"MeshRenderer", [](GameObject& o) { o.addComponent<MeshRenderer>(); }, true, false, false, false,
       false, false},
      {"SkinnedMeshRenderer", [](GameObject& o) { o.addComponent<SkinnedMeshRenderer>(); }, true, true, false,
       false, false, false},
      {"UndeclaredMesh", [](GameObject& o) { o.addComponent<UndeclaredMesh>(); }, true, false, true, false,
       false, false},
      {"DeclaredMesh", [](GameObject& o) { o.addComponent<DeclaredMesh>(); }, true, false, false, true, false,
       false},
      {"Plain", [](GameObject& o) { o.addComponent<Plain>(); }, false, false, false, false, true, false},
      {"Image", [](GameObject& o) { o.addComponent<Image>(); }, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    GameObject* o = world->create(c.made);
    c.add(*o);
    EXPECT_EQ(finds<MeshRenderer>(*o), c.asMesh);
    EXPECT_EQ(finds<SkinnedMeshRenderer>(*o), c.asSkinned);
    EXPECT_EQ(finds<UndeclaredMesh>(*o), c.asUndeclared) << "a plain MeshRenderer is no UndeclaredMesh";
    EXPECT_EQ(finds<DeclaredMesh>(*o), c.asDeclared);
    EXPECT_EQ(finds<Plain>(*o), c.asPlain);
    EXPECT_EQ(finds<Image>(*o), c.asImage);
    EXPECT_TRUE(finds<Component>(*o));
  }
}

TEST_F(ComponentLookup, TypesFromSceneDataAndTheirCopiesAreFoundAsFromCode) {
  auto t = parse(R"({"objects": [{"name": "Soul", "components": [
      {"component": "SkinnedMeshRenderer"}, {"component": "MeshRenderer"}, {"component": "Text"}]}]})");
  for (GameObject* soul : {world->instantiate(*t), world->instantiate(*t)}) {
    ASSERT_NE(soul, nullptr);
    const std::vector<MeshRenderer*> meshes = soul->getComponents<MeshRenderer>();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0], soul->getComponent<SkinnedMeshRenderer>()) << "in the order of the object's list";
    EXPECT_EQ(meshes[1]->as<SkinnedMeshRenderer>(), nullptr);
    EXPECT_NE(soul->getComponent<Text>(), nullptr);
    EXPECT_EQ(soul->getComponent<Image>(), nullptr);
  }
}

TEST_F(ComponentLookup, SeveralListsFilledInOneWalkHoldWhatSeparateWalksFind) {
  auto t = parse(R"({"objects": [
      {"name": "A", "components": [{"component": "SkinnedMeshRenderer"}, {"component": "Text"}],
       "children": [{"name": "Off", "active": false, "components": [{"component": "MeshRenderer"}]},
                    {"name": "B", "components": [{"component": "MeshRenderer"}, {"component": "Image"}]}]},
      {"name": "C", "components": [{"component": "Text"}, {"component": "MeshRenderer"}]}]})");
  world->instantiate(*t);
  std::vector<MeshRenderer*> meshes;
  std::vector<Text*> texts;
  std::vector<Image*> images;
  world->findComponents(meshes, texts, images);
  EXPECT_EQ(meshes, world->findComponents<MeshRenderer>());
  EXPECT_EQ(meshes.size(), 3u) << "the inactive object's renderer is not found";
  EXPECT_EQ(texts, world->findComponents<Text>());
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(images, world->findComponents<Image>());
}

// A class deriving from a declared one must declare the base it inherits, or a search for the base would
// miss it: every registered type that another registered type's class derives from is among its bases.
TEST_F(ComponentLookup, EveryRegisteredTypeInheritsTheTypesOfItsClassesBases) {
  for (const std::string& derived : ComponentRegistry::names()) {
    const ComponentType* type = ComponentRegistry::find(derived);
    std::unique_ptr<Component> sample = type->make();
    if (!sample) continue;  // abstract
    for (const std::string& base : ComponentRegistry::names()) {
      const ComponentType* other = ComponentRegistry::find(base);
      // The sample is not attached and has no type yet, so isInstance answers by its class.
      EXPECT_EQ(other->isInstance(*sample), type->isOrDerivesFrom(*other)) << derived << " as " << base;
    }
  }
}

}  // namespace
}  // namespace sg::testing
