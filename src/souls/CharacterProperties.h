#pragma once
// One soul of the queue, on the root object of a copy of the soul template: its parts, gender, race,
// card and walk part. The static CreateCharacter forms copy the template into the scene and assemble the
// copy by pruning: the template holds every candidate garment of both genders, one per slot is kept and
// the rest destroyed. Colours, eyes and mouths come from the painter (LinkManager::painter).
//
// Failures (a wrong garment-index count, an empty candidate list, an index out of range, a template
// fault) throw; the copy made so far stays in the scene, partly assembled.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Template.h"
#include "rules/Gender.h"
#include "rules/IdCard.h"
#include "souls/Misc.h"
#include "souls/Mounth.h"
#include "souls/Race.h"

class Face;
class Preset;
class WalkTo;

class CharacterProperties : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The chosen garments. `shirt` is the jacket variant once a jacket is worn; `outfit` (the jacket)
  // exists on every soul, shown or hidden.
  sg::Handle<sg::GameObject> hair;
  sg::Handle<sg::GameObject> shirt;
  sg::Handle<sg::GameObject> outfit;
  sg::Handle<sg::GameObject> pants;
  sg::Handle<sg::GameObject> boots;

  // Wired on the template.
  std::vector<sg::Handle<Preset>> GenderPresets;  // by Gender; both are destroyed during assembly
  std::vector<sg::Handle<sg::GameObject>> bodyParts;
  std::vector<sg::Handle<sg::GameObject>> noses;  // [0] male, [1] female
  std::vector<sg::Handle<sg::GameObject>> brows;
  std::vector<sg::Handle<sg::GameObject>> misc;  // by Misc
  // Two alternative body meshes: [0] stays only on a male soul without a jacket, [1] on every other.
  std::vector<sg::Handle<sg::GameObject>> meshArray;
  sg::Handle<Face> face;

  Gender gender = Gender::Male;
  Race race = Race::Euro;

  // A soul with random gender, race, garments, jacket and colours.
  static sg::GameObject* CreateCharacter(const sg::Template& body);
  // `stuffId`: the candidate index per slot (hair, shirt, trousers, boots, jacket), exactly 5.
  static sg::GameObject* CreateCharacter(const sg::Template& body, Gender gender, Race race,
                                         const std::vector<int>& stuffId);
  // `colors`: one per slot, in the same order.
  static sg::GameObject* CreateCharacter(const sg::Template& body, Gender gender, Race race,
                                         const std::vector<int>& stuffId,
                                         const std::vector<glm::vec4>& colors);
  // `outfit` true shows the jacket.
  static sg::GameObject* CreateCharacter(const sg::Template& body, Gender gender, Race race,
                                         const std::vector<int>& stuffId,
                                         const std::vector<glm::vec4>& colors, bool outfit);

  // Stores the card and shows its halo, horns, tail and devil eyes. A card without devil eyes leaves
  // the eyes as they are.
  void SetIdCard(const IdCard& card);
  IdCard GetIdCard() const { return idCard; }
  void SetMisc(Misc which, bool active);
  // These three change only the stored card.
  void SetName(const std::string& name);
  void SetCrime(const std::string& crime);
  void ShowCrime(bool show);
  void SetEmotion(Mounth type);
  // Walks the soul; `first` is the walk part's turn-aside flag.
  void MoveToPosition(const glm::vec3& position, bool first);

  // The identity number a soul reseeds the generator from, for an engine instance number: unique per
  // live object like the instance number, but shifted by an offset drawn once per run. Instance numbers
  // alone repeat from launch to launch, and so would the first queue of every run.
  static int Identity(int instanceId);

 protected:
  void onCreated() override;

 private:
  // A copy of the template in the scene and its soul.
  static CharacterProperties& Instantiate(const sg::Template& body);
  // The same, with the given gender and race stored and the nose chosen.
  static CharacterProperties& Instantiate(const sg::Template& body, Gender gender, Race race);
  // Skin, mouth and eyes, then the garments in `colors` (random ones when null); returns the root.
  sg::GameObject* Paint(const std::vector<glm::vec4>* colors);
  // Seed of a soul's draws: the identities of its object and of this component, multiplied (wrapping).
  int identitySeed() const;
  Preset& presetOf(Gender which) const;

  void SetProperties(Preset& preset);
  void SetProperties(Preset& preset, const std::vector<int>& id);
  void SetProperties(Preset& preset, const std::vector<int>& id, bool outfitSave);
  void TakeGarments(Preset& preset, const std::vector<int>* id);
  void FinishProperties();
  void SaveOutfit();
  bool jacketShown() const;
  void SetNose();
  void SetMesh();

  IdCard idCard;
  sg::Handle<WalkTo> walkScript;
};
