/*
 * Walks the object tree from each root, parents before children, and gathers one JSON document,
 * returned as text indented by one space. Objects land side by side under their paths rather than
 * nested, so the hierarchy shows only in the keys.
 */
#include "Dump.h"

#include <nlohmann/json.hpp>

#include "ComponentType.h"
#include "FieldCodec.h"
#include "World.h"

namespace sg {

namespace {
void dumpObject(const GameObject& o, nlohmann::json& objects) {
  nlohmann::json out;
  out["active"] = o.activeInHierarchy();
  out["activeSelf"] = o.activeSelf();
  out["tag"] = o.tag();
  out["position"] = FieldCodec<glm::vec3>::save(o.position());
  out["rotation"] = FieldCodec<glm::quat>::save(o.rotation());
  out["scale"] = FieldCodec<glm::vec3>::save(o.lossyScale());
  // Starting as an array makes an object without components dump as [] instead of null.
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : o.components()) {
    nlohmann::json comp;
    comp["component"] = std::string(c->typeName());
    comp["enabled"] = c->enabled();
    // An undeclared type still shows its name and enabled flag, but no fields.
    if (const ComponentType* type = c->typeInfo())
      for (const FieldInfo& f : type->fields()) comp[f.name] = f.save(*c);
    components.push_back(std::move(comp));
  }
  out["components"] = std::move(components);
  objects[o.path()] = std::move(out);
  for (const GameObject* child : o.children()) dumpObject(*child, objects);
}
}  // namespace

std::string dumpWorld(const World& world) {
  nlohmann::json doc;
  doc["scene"] = world.sceneIndex();
  doc["time"] = world.time();
  doc["frame"] = world.frameCount();
  nlohmann::json objects = nlohmann::json::object();
  for (const GameObject* root : world.roots()) dumpObject(*root, objects);
  doc["objects"] = std::move(objects);
  return doc.dump(1);
}

}  // namespace sg
