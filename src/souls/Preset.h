#pragma once
// The candidate garments of one gender, already placed on the soul template (outside this object's own
// tree). Assembly takes one candidate per slot; a taken candidate leaves its list, so it survives when
// the preset destroys the rest and then itself.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "souls/Properties.h"

class Preset : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  using List = std::vector<sg::Handle<sg::GameObject>>;

  List hairs;
  List shirts;
  List pants;
  List boots;
  List jackets;

  // Takes a random candidate of the slot. Throws GameError("count it 0") on an empty list.
  sg::GameObject* GetStuff(Properties properties);
  // Takes the candidate at `id`. Throws GameError("Count it 0") on an empty list, GameError("Id is out
  // of range") for an index at or past the end, std::out_of_range for a negative one.
  sg::GameObject* GetStuff(Properties properties, int id);
  // Destroys every candidate still listed, then the preset's own object.
  void DestroySelf();

 private:
  List& listOf(Properties properties);
  sg::GameObject* take(List& list, int index);
  static void DestroyList(List& list);
  static void DestroyLists(std::vector<List*> lists);
};
