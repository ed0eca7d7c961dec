/*
 * Looks up component types by name, and their fields and methods within a type. The registry keeps
 * pointers only, so a registered type must live as long as lookups go on.
 */
#include "ComponentType.h"

#include <map>

#include "Component.h"

namespace sg {

std::unique_ptr<Component> ComponentType::make() const {
  if (!make_) return nullptr;
  auto c = make_();
  return c;
}

// typeid looks at the object's real class, so a derived component gives false.
bool ComponentType::declares(const Component& c) const { return typeid(c) == *class_; }

const FieldInfo* ComponentType::field(const std::string& name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::method(const std::string& name) const {
  for (const auto& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

namespace {
std::map<std::string, const ComponentType*>& byName() {
  // Created on first use, so types can be registered during static initialisation.
  static std::map<std::string, const ComponentType*> types;
  return types;
}
}  // namespace

// A later type of the same name replaces the earlier one.
void ComponentRegistry::add(const ComponentType& type) { byName()[type.name()] = &type; }

const ComponentType* ComponentRegistry::find(const std::string& name) {
  auto it = byName().find(name);
  return it == byName().end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [name, type] : byName()) out.push_back(name);
  return out;
}

}  // namespace sg
