#pragma once
// What the engine knows of a component type: its name, how to make one, the fields that scene data may
// set (which also make up the state dump) and the operations that buttons may be bound to.
//
// Each component declares its type once, in its .cpp:
//   const sg::ComponentType& ClickCounter::staticType() {
//     static const auto type = sg::ComponentType::of<ClickCounter>("ClickCounter", [](auto& f) {
//       f.field("clicks", &ClickCounter::clicks);
//       f.method("Click", &ClickCounter::Click);
//     });
//     return type;
//   }
// and is made loadable by name with ComponentRegistry::add(ClickCounter::staticType()).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

namespace sg {

class Component;
class LoadContext;
class IdMap;
template <class T>
class Fields;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
  std::function<nlohmann::json(const Component&)> save;
  std::function<void(const Component&, Component&)> copy;
  std::function<void(Component&, const IdMap&)> remap;  // empty unless the field holds references
};

using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodInfo {
  std::string name;
  size_t argumentIndex = 0;  // which alternative of MethodArgument the operation takes
  std::function<void(Component&, const MethodArgument&)> call;
};

class ComponentType {
 public:
  template <class T, class Declare>
  static ComponentType of(std::string name, Declare declare);

  const std::string& name() const { return name_; }
  std::unique_ptr<Component> make() const;
  bool isInstance(const Component& c) const { return isInstance_(c); }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* field(const std::string& name) const;
  const MethodInfo* method(const std::string& name) const;
  const ComponentType* base() const { return base_; }
  // Whether this type is `other` or one of the types it inherits (Fields::inherit): how a component is
  // found by its type's id, a few pointer compares where dynamic_cast compares class names.
  bool isOrDerivesFrom(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base_)
      if (t == &other) return true;
    return false;
  }
  // Whether this type was declared by class T itself, not by a base class whose staticType() T shares.
  template <class T>
  bool declaredBy() const {
    return *class_ == typeid(T);
  }
  // Whether `c` is exactly of the class that declared this type (not of a class derived from it).
  bool declares(const Component& c) const;

 private:
  template <class T>
  friend class Fields;
  std::string name_;
  std::function<std::unique_ptr<Component>()> make_;
  std::function<bool(const Component&)> isInstance_;
  const std::type_info* class_ = nullptr;  // the class that declared the type
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  const ComponentType* base_ = nullptr;
};

// Component types by name, for scene data.
class ComponentRegistry {
 public:
  static void add(const ComponentType& type);
  static const ComponentType* find(const std::string& name);
  static std::vector<std::string> names();
};

}  // namespace sg
