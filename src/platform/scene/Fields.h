#pragma once
// The builder handed to a component type's declaration (see ComponentType.h).
#include <tuple>
#include <type_traits>

#include "ComponentType.h"
#include "FieldCodec.h"

namespace sg {

template <class T>
class Fields {
 public:
  explicit Fields(ComponentType& type) : type_(type) {}

  // A field scene data may set; the dump shows it under the same name.
  template <class V>
  Fields& field(std::string name, V T::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.load = [member](Component& c, const json& j, LoadContext& ctx) {
      FieldCodec<V>::load(static_cast<T&>(c).*member, j, ctx);
    };
    info.save = [member](const Component& c) {
      return FieldCodec<V>::save(static_cast<const T&>(c).*member);
    };
    info.copy = [member](const Component& from, Component& to) {
      static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    if constexpr (Remappable<V>) {
      info.remap = [member](Component& c, const IdMap& map) {
        FieldCodec<V>::remap(static_cast<T&>(c).*member, map);
      };
    }
    type_.fields_.push_back(std::move(info));
    return *this;
  }

  // An integer or enumeration field that takes only the values of `range`; any other is refused with the
  // field's place in the file, and the component keeps its default.
  template <class V>
  Fields& field(std::string name, V T::*member, IntRange range) {
    static_assert(std::is_same_v<V, int> || std::is_enum_v<V>,
                  "a range is for integer and enumeration fields");
    field(std::move(name), member);
    type_.fields_.back().load = [member, range](Component& c, const json& j, LoadContext& ctx) {
      V value{};
      FieldCodec<V>::load(value, j, ctx);
      codec::checkRange(static_cast<long long>(value), range, j);
      static_cast<T&>(c).*member = value;
    };
    return *this;
  }

  // State the dump shows but scene data does not set (read through a getter).
  template <class Getter>
  Fields& observe(std::string name, Getter getter) {
    FieldInfo info;
    info.name = std::move(name);
    info.save = [getter](const Component& c) {
      auto value = getter(static_cast<const T&>(c));
      return FieldCodec<std::decay_t<decltype(value)>>::save(value);
    };
    type_.fields_.push_back(std::move(info));
    return *this;
  }

  // Takes over the fields and operations of the base component class B, and makes a T found as a B.
  template <class B>
  Fields& inherit() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "T inherits only from a base class");
    const ComponentType& base = B::staticType();
    type_.fields_.insert(type_.fields_.end(), base.fields_.begin(), base.fields_.end());
    type_.methods_.insert(type_.methods_.end(), base.methods_.begin(), base.methods_.end());
    type_.base_ = &base;
    return *this;
  }

  // An operation a button may be bound to: no argument, or one bool, int, float or string.
  Fields& method(std::string name, void (T::*fn)()) {
    type_.methods_.push_back(
        {std::move(name), 0, [fn](Component& c, const MethodArgument&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class A>
  Fields& method(std::string name, void (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    constexpr size_t index = indexOf<Arg>();
    type_.methods_.push_back({std::move(name), index, [fn](Component& c, const MethodArgument& a) {
                                (static_cast<T&>(c).*fn)(std::get<Arg>(a));
                              }});
    return *this;
  }

 private:
  template <class Arg>
  static constexpr size_t indexOf() {
    if constexpr (std::is_same_v<Arg, bool>)
      return 1;
    else if constexpr (std::is_same_v<Arg, int>)
      return 2;
    else if constexpr (std::is_same_v<Arg, float>)
      return 3;
    else {
      static_assert(std::is_same_v<Arg, std::string>, "button operations take bool, int, float or string");
      return 4;
    }
  }
  ComponentType& type_;
};

template <class T, class Declare>
ComponentType ComponentType::of(std::string name, Declare declare) {
  ComponentType type;
  type.name_ = std::move(name);
  if constexpr (!std::is_abstract_v<T>) {
    type.make_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  type.isInstance_ = [](const Component& c) { return c.as<T>() != nullptr; };
  type.class_ = &typeid(T);
  Fields<T> fields(type);
  declare(fields);
  return type;
}

}  // namespace sg
