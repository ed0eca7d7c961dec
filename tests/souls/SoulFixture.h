/*
 * Writes a soul and a painter as JSON scenes, parses them into templates and spawns souls from
 * them for the tests. SoulTest's SetUp first puts the painter into the world and then loads a
 * default soul shape into body; the soul helpers instantiate whatever body holds when they are
 * called, so a test changes the shape before it makes a soul. Objects refer to one another by
 * path, such as Soul/Head/Face/Eyes, so names and paths have to change together. The pictures come
 * from a folder shared by the whole test program.
 */
#pragma once
// A small soul template built in code, a painter with its own test pictures, and helpers to make souls
// from them. The template keeps the real one's wiring (presets, candidate garments with their jacket
// variants, noses, brows, marks, two body meshes, a face) with a handful of objects, and the knobs of
// SoulShape change its lists so failures can be shown.
#include <filesystem>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/ScratchFolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "platform/scene/Template.h"
#include "registry/LinkManager.h"
#include "souls/CharacterBuilder.h"
#include "souls/CharacterProperties.h"
#include "souls/Painter.h"

namespace soul_testing {

using nlohmann::json;

// Candidates per gender and slot, and other template variations.
struct SoulShape {
  int hairs = 2;
  int shirts = 2;
  int pants = 1;
  int boots = 1;
  int jackets = 2;
  // Off gives the soul an empty meshArray, although Body0 and Body1 still exist and stay in
  // bodyParts.
  bool meshArray = true;
  // Off leaves the shirts without ReplaceableDress; their jacket variants are still created but
  // nothing in the template refers to them.
  bool dressOnShirts = true;
};

// Picture names of the test painter, all under sprites/t/ of the test asset folder.
struct Pictures {
  static inline const std::vector<std::string> maleMouths{"t/mouth_m_smile", "t/mouth_m_great",
                                                          "t/mouth_m_bad"};
  static inline const std::vector<std::string> femaleMouths{"t/mouth_f_smile", "t/mouth_f_great",
                                                            "t/mouth_f_bad"};
  static inline const std::vector<std::string> maleEyes{"t/eyes_m0", "t/eyes_m1"};
  static inline const std::vector<std::string> femaleEyes{"t/eyes_f0", "t/eyes_f1"};
  static inline const std::vector<std::string> asianEyes{"t/eyes_a0", "t/eyes_a1"};
  static inline const std::vector<std::string> devilEyes{"t/devil0", "t/devil1"};
  // Names outside the painter's lists, kept here so that pictureRoot writes files for them too;
  // t/closed, for instance, is the soul's wink picture.
  static inline const std::vector<std::string> others{"t/closed", "t/hair",      "t/sil_m",   "t/sil_f",
                                                      "t/nose_m", "t/nose_f",    "t/shirt_m", "t/shirt_f",
                                                      "t/brows",  "t/eyes_start"};

  // The mouths of a gender: smile, great, bad.
  static const std::vector<std::string>& mouths(Gender gender) {
    return gender == Gender::Male ? maleMouths : femaleMouths;
  }
};

// Indexed by the race's number. The length matters too: the painter must reject a race of 3.
inline const std::vector<glm::vec4> kSkins{
    {1.0f, 0.8f, 0.7f, 1.0f}, {0.9f, 0.85f, 0.6f, 1.0f}, {0.5f, 0.35f, 0.25f, 1.0f}};

inline std::string genderLetter(Gender g) { return g == Gender::Male ? "M" : "F"; }

inline json skinned(const std::string& name) {
  return {{"name", name}, {"components", json::array({{{"component", "SkinnedMeshRenderer"}}})}};
}

inline json soulTemplate(const SoulShape& shape = {}) {
  json head = skinned("Head");
  // Collects the garments that sit directly under Soul while the presets are filled with their
  // paths. They join the children at the end; hair goes under Head instead.
  json torso = json::array();
  json presets = json::array();
  for (Gender gender : {Gender::Male, Gender::Female}) {
    const std::string G = genderLetter(gender);
    json hairs = json::array(), shirts = json::array(), pants = json::array(), boots = json::array(),
         jackets = json::array();
    for (int i = 0; i < shape.hairs; ++i) {
      const std::string name = "Hair" + G + std::to_string(i);
      json hair = skinned(name);
      hair["components"].push_back({{"component", "HairContainer"}, {"hair", "t/hair"}});
      head["children"].push_back(hair);
      hairs.push_back("Soul/Head/" + name);
    }
    for (int i = 0; i < shape.shirts; ++i) {
      const std::string name = "Shirt" + G + std::to_string(i);
      json shirt = skinned(name);
      if (shape.dressOnShirts)
        shirt["components"].push_back(
            {{"component", "ReplaceableDress"}, {"replaceable", "Soul/" + name + "J"}});
      // For ShirtM0 this makes ShirtM0J, inactive at the start. It is not added to the preset's
      // list, so it can be reached as a variant but not chosen as a shirt.
      json variant = skinned(name + "J");
      variant["active"] = false;
      torso.push_back(shirt);
      torso.push_back(variant);
      shirts.push_back("Soul/" + name);
    }
    // Makes count objects and enters the path of each in the preset's list, so a count of 0 leaves
    // that slot without candidates.
    const auto add = [&torso](const std::string& base, int count, json& list, bool active) {
      for (int i = 0; i < count; ++i) {
        json o = skinned(base + std::to_string(i));
        o["active"] = active;
        torso.push_back(o);
        list.push_back("Soul/" + base + std::to_string(i));
      }
    };
    add("Pants" + G, shape.pants, pants, true);
    add("Boots" + G, shape.boots, boots, true);
    // Jackets start inactive, unlike trousers and boots, so a soul shows none until one is put on.
    add("Jacket" + G, shape.jackets, jackets, false);
    presets.push_back({{"name", "Preset" + G},
                       {"components", json::array({{{"component", "Preset"},
                                                    {"hairs", hairs},
                                                    {"shirts", shirts},
                                                    {"pants", pants},
                                                    {"boots", boots},
                                                    {"jackets", jackets}}})}});
  }
  head["children"].push_back(skinned("NoseM"));
  head["children"].push_back(skinned("NoseF"));
  head["children"].push_back(
      {{"name", "Brow"}, {"components", json::array({{{"component", "MeshRenderer"}}})}});
  // Horns, like Halo and Tail below, is an empty inactive object: enough for the misc list, whose
  // order is halo, horns, tail.
  head["children"].push_back({{"name", "Horns"}, {"active", false}});
  head["children"].push_back(
      {{"name", "Face"},
       {"components",
        json::array(
            {{{"component", "Face"}, {"eyes", "Soul/Head/Face/Eyes"}, {"mounth", "Soul/Head/Face/Mouth"}}})},
       {"children",
        json::array(
            {{{"name", "Eyes"},
              {"components", json::array({{{"component", "PictureRenderer"}, {"sprite", "t/eyes_start"}}})}},
             {{"name", "Mouth"}, {"components", json::array({{{"component", "PictureRenderer"}}})}}})}});

  json children = presets;
  children.push_back({{"name", "Halo"}, {"active", false}});
  children.push_back({{"name", "Tail"}, {"active", false}});
  children.push_back(skinned("Body0"));
  children.push_back(skinned("Body1"));
  children.push_back(skinned("LegsM"));
  children.push_back(skinned("LegsF"));
  children.push_back(head);
  for (auto& o : torso) children.push_back(o);

  // In nlohmann a braced list becomes an object when every element is a pair starting with a
  // string, and an array otherwise. The outer braces therefore give an object, while
  // {"Soul/PresetM", "Soul/PresetF"} gives an array of two paths.
  json soul = {{"component", "CharacterProperties"},
               {"GenderPresets", {"Soul/PresetM", "Soul/PresetF"}},
               {"bodyParts", {"Soul/Body0", "Soul/Body1", "Soul/Head"}},
               {"noses", {"Soul/Head/NoseM", "Soul/Head/NoseF"}},
               {"brows", {"Soul/Head/Brow"}},
               {"misc", {"Soul/Halo", "Soul/Head/Horns", "Soul/Tail"}},
               {"meshArray", shape.meshArray ? json{"Soul/Body0", "Soul/Body1"} : json::array()},
               {"face", "Soul/Head/Face"}};
  // WalkTo starts disabled, so a new soul stands still. The blink times of 2 and 0.5 seconds are
  // what the blinking tests measure, so changing them here changes the expected values there.
  return {{"objects",
           json::array(
               {{{"name", "Soul"},
                 {"tag", "Player"},
                 {"components", json::array({{{"component", "Animator"}, {"parameters", {{"Walk", false}}}},
                                             soul,
                                             {{"component", "WalkTo"}, {"enabled", false}, {"speed", 2.0}},
                                             {{"component", "EyesWink"},
                                              {"eyes", "Soul/Head/Face/Eyes"},
                                              {"wink", "t/closed"},
                                              {"delay", 2.0},
                                              {"closedTime", 0.5}},
                                             {{"component", "MeshChoicer"},
                                              {"maleMesh", "Soul/LegsM"},
                                              {"femaleMesh", "Soul/LegsF"}}})},
                 {"children", children}}})}};
}

inline json painterScene() {
  json skins = json::array();
  // Written from kSkins so that the painter and the expected values in the tests share one source.
  for (const glm::vec4& s : kSkins) skins.push_back({s.r, s.g, s.b, s.a});
  return {{"objects", json::array({{{"name", "Painter"},
                                    {"components", json::array({{{"component", "Painter"},
                                                                 {"skins", skins},
                                                                 {"maleMounths", Pictures::maleMouths},
                                                                 {"femaleMounths", Pictures::femaleMouths},
                                                                 {"maleEyes", Pictures::maleEyes},
                                                                 {"femaleEyes", Pictures::femaleEyes},
                                                                 {"asianEyes", Pictures::asianEyes},
                                                                 {"devilEyes", Pictures::devilEyes}}})}}})}};
}

// An asset folder holding only the test pictures (empty files: nothing is drawn headless), removed when
// the program ends.
inline const std::filesystem::path& pictureRoot() {
  // A static local is built on the first call and destroyed at program end, so one folder serves
  // the whole run. The initialiser of written uses the folder, which the order of the two
  // declarations makes ready first.
  static const sg::testing::ScratchFolder folder("soulgate-soul-pictures");
  [[maybe_unused]] static const bool written = [] {
    // A name such as t/closed becomes sprites/t/closed.png. A new picture list has to be added
    // here, or its pictures get no file.
    for (const auto* list :
         {&Pictures::maleMouths, &Pictures::femaleMouths, &Pictures::maleEyes, &Pictures::femaleEyes,
          &Pictures::asianEyes, &Pictures::devilEyes, &Pictures::others})
      for (const std::string& name : *list) folder.write("sprites/" + name + ".png", "");
    return true;
  }();
  return folder.path();
}

// The order is hair, shirt, trousers, boots, jacket. The five differ, so a colour that lands in
// the wrong slot shows up.
inline const std::vector<glm::vec4> kFiveColors{{0.1f, 0.2f, 0.3f, 1.0f},
                                                {0.2f, 0.3f, 0.4f, 1.0f},
                                                {0.3f, 0.4f, 0.5f, 1.0f},
                                                {0.4f, 0.5f, 0.6f, 1.0f},
                                                {0.5f, 0.6f, 0.7f, 1.0f}};

class SoulTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    startScene();
  }
  // A fresh world (static state back to launch values) with the painter and the default template.
  void restartWorld() {
    // This pointer leads into the old world, so it must be cleared or builder() would hand out a
    // component that is gone. The templates are let go before newWorld too, and startScene loads
    // fresh ones.
    builder_ = nullptr;
    body.reset();
    painterTemplate.reset();
    newWorld();
    startScene();
  }
  void startScene() {
    painterTemplate = load(painterScene(), "painter.json");
    world->instantiate(*painterTemplate);
    painter = LinkManager::painter->get();
    useShape({});
  }

  std::shared_ptr<const sg::Template> load(const json& document, const std::string& source) {
    return sg::Template::parse(document, source, pictureRoot(), world->templates());
  }
  void useShape(const SoulShape& shape) { body = load(soulTemplate(shape), "soul.json"); }

  CharacterProperties& soulOn(sg::GameObject* root) { return *root->getComponent<CharacterProperties>(); }
  CharacterProperties& randomSoul() { return soulOn(CharacterProperties::CreateCharacter(*body)); }
  CharacterProperties& givenSoul(Gender gender, Race race, std::vector<int> stuffId,
                                 std::vector<glm::vec4> colors, bool outfit) {
    return soulOn(CharacterProperties::CreateCharacter(*body, gender, race, stuffId, colors, outfit));
  }
  // A soul with the first candidate everywhere and kFiveColors.
  CharacterProperties& plainSoul(Gender gender, Race race = Race::Euro, bool outfit = false) {
    return givenSoul(gender, race, {0, 0, 0, 0, 0}, kFiveColors, outfit);
  }
  // A builder on a scene object, using the test template.
  CharacterBuilder& builder() {
    // Created on first use with the body of that moment, so a test that wants another shape calls
    // useShape before this.
    if (!builder_) {
      builder_ = world->create("Queue")->addComponent<CharacterBuilder>();
      builder_->body.path = "test soul";
      builder_->body.target = body;
    }
    return *builder_;
  }

  // Asks for MeshRenderer, which also finds the skinned renderer on parts made by skinned().
  static glm::vec4 colorOf(const sg::Handle<sg::GameObject>& o) {
    return o->getComponent<sg::MeshRenderer>()->material.color();
  }
  static std::string spriteOf(const sg::Handle<sg::PictureRenderer>& r) { return r->sprite.name; }

  std::shared_ptr<const sg::Template> painterTemplate;
  std::shared_ptr<const sg::Template> body;
  // Points to a component the world owns, so it is valid only until the world is replaced;
  // startScene sets it anew.
  Painter* painter = nullptr;

 private:
  CharacterBuilder* builder_ = nullptr;
};

}  // namespace soul_testing
