/*
 * Finds the soul on its own object and destroys the mesh that does not match its gender.
 */
#include "souls/MeshChoicer.h"

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "rules/GameError.h"
#include "souls/CharacterProperties.h"

const sg::ComponentType& MeshChoicer::staticType() {
  static const auto type = sg::ComponentType::of<MeshChoicer>("MeshChoicer", [](sg::Fields<MeshChoicer>& f) {
    f.field("maleMesh", &MeshChoicer::maleMesh);
    f.field("femaleMesh", &MeshChoicer::femaleMesh);
  });
  return type;
}

void MeshChoicer::onFirstRun() {
  const CharacterProperties* soul = getComponent<CharacterProperties>();
  if (!soul) throw GameError("MeshChoicer on '" + gameObject().path() + "' has no soul beside it");
  // `gender` starts as Male, so running before assembly has stored the real one would cost a
  // female soul her mesh.
  sg::destroy(soul->gender == Gender::Female ? maleMesh.get() : femaleMesh.get());
}
