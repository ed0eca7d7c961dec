/*
 * Reads a button's bindings from scene data and runs them on a click. Loading looks up the
 * component type and method by name at once, while the target is left for the load context to
 * resolve. A click goes through the bindings in order, then raises the button's own event and last
 * the one shared by all buttons. click() does not ask canBeClicked(); that is up to its caller.
 */
#include "Button.h"

#include "Canvas.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace sg {

template <>
struct FieldCodec<ButtonBinding> {
  static void load(ButtonBinding& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) codec::fail("a binding {target, component, method[, argument]}", j);
    // A misspelt key stops the load here instead of being ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument")
        throw FieldError("unknown binding key \"" + it.key() + "\"");
    std::string component, method, target;
    if (!j.contains("target") || !j.contains("component") || !j.contains("method"))
      throw FieldError("a binding needs \"target\", \"component\" and \"method\"");
    FieldCodec<std::string>::load(target, j["target"], ctx);
    FieldCodec<std::string>::load(component, j["component"], ctx);
    FieldCodec<std::string>::load(method, j["method"], ctx);
    const ComponentType* type = ComponentRegistry::find(component);
    if (!type) throw FieldError("unknown component type \"" + component + "\"");
    v.method = type->method(method);
    if (!v.method) throw FieldError(component + " has no operation \"" + method + "\"");
    v.componentName = component;
    // A missing argument becomes null, so for a method without one, leaving the key out and
    // writing null are the same.
    const json arg = j.value("argument", json());
    // The index picks the variant's alternative. Each case first stores a value of that type,
    // because std::get throws when another alternative is held. With index 2 and "argument": 1,
    // the variant holds int 0 and the codec then loads 1 into it.
    switch (v.method->argumentIndex) {
      case 0:
        if (!arg.is_null()) throw FieldError(component + "." + method + " takes no argument");
        v.argument = std::monostate{};
        break;
      case 1:
        v.argument = false;
        FieldCodec<bool>::load(std::get<bool>(v.argument), arg, ctx);
        break;
      case 2:
        v.argument = 0;
        FieldCodec<int>::load(std::get<int>(v.argument), arg, ctx);
        break;
      case 3:
        v.argument = 0.0f;
        FieldCodec<float>::load(std::get<float>(v.argument), arg, ctx);
        break;
      default:
        v.argument = std::string();
        FieldCodec<std::string>::load(std::get<std::string>(v.argument), arg, ctx);
        break;
    }
    // The callback that sets the target holds a reference to v, so the binding must stay at its
    // address until the reference is resolved.
    ctx.deferReference(
        target, [type](const Component& c) { return type->isInstance(c); }, component,
        [&v](Id id) { v.target = Handle<Component>::fromId(id); });
  }
  static json save(const ButtonBinding& v) {
    json out;
    out["target"] = FieldCodec<Handle<Component>>::save(v.target);
    out["component"] = v.componentName;
    out["method"] = v.method ? v.method->name : "";
    return out;
  }
  // Only the target depends on object ids; the method and component name belong to the type and
  // stay as they are.
  static void remap(ButtonBinding& v, const IdMap& map) {
    v.target = Handle<Component>::fromId(map.map(v.target.id()));
  }
};

// A key is written by its name, "Escape" say.
template <>
struct FieldCodec<Key> {
  static void load(Key& v, const json& j, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::load(name, j, ctx);
    const std::optional<Key> key = keyNamed(name);
    if (!key) codec::fail("a key: Left, Right, Space, Enter or Escape", j);
    v = *key;
  }
  static json save(Key v) { return v == Key::None ? json() : json(keyName(v)); }
};

const ComponentType& Button::staticType() {
  static const auto type = ComponentType::of<Button>("Button", [](Fields<Button>& f) {
    f.field("onClick", &Button::onClick);
    f.field("interactable", &Button::interactable);
    f.field("key", &Button::key);
    f.field("disabledColor", &Button::disabledColor);
    f.observe("clicks", [](const Button& b) { return b.clickCount(); });
  });
  return type;
}

// A button with no canvas above it can still be clicked; a canvas that is found must be active and
// enabled.
bool Button::canBeClicked() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
  return canvas == nullptr || canvas->isActiveAndEnabled();
}

void Button::click() {
  ++clicks_;
  const auto bindings = onClick;  // a bound operation may change the button
  for (const auto& b : bindings) {
    Component* target = b.target.get();
    // A lost target skips just this binding: the later ones and both events still run.
    if (!target || !b.method) {
      log::warning("button '" + gameObject().path() + "': the target of " + b.componentName + " is gone");
      continue;
    }
    World::guarded(target, b.method->name.c_str(), [&] { b.method->call(*target, b.argument); });
  }
  clicked.raise();
  anyClicked.raise();
}

void Button::refuse() { refused.raise(); }

}  // namespace sg
