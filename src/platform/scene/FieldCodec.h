#pragma once
// How each kind of field value is read from scene data, written to the state dump, and remapped when a
// template is instantiated. Specialise FieldCodec<V> for a new kind of value.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "ComponentType.h"
#include "Handle.h"
#include "LoadContext.h"

namespace sg {

using json = nlohmann::json;

template <class V, class = void>
struct FieldCodec;

// Values holding references to objects of the same file, which an instantiation remaps.
template <class V>
concept Remappable = requires(V& v, const IdMap& m) {
  FieldCodec<V>::remap(v, m);
};

// The whole numbers an integer or enumeration field takes, both ends included (see Fields::field).
struct IntRange {
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
};
// Prices, counts and indices: nothing below zero.
inline constexpr IntRange kNotNegative{0, std::numeric_limits<int>::max()};

namespace codec {
[[noreturn]] void fail(const std::string& expected, const json& got);
// Fails unless `value` is within `range`, naming the range and the value `got` it was read from.
void checkRange(long long value, IntRange range, const json& got);
// A number as a float; fails naming `expected` for anything else, or a number beyond a float's range.
float toFloat(const json& j, const std::string& expected);
std::string pathOf(Id object);  // dump form of a reference: the target's path, or "" when gone
}  // namespace codec

template <>
struct FieldCodec<bool> {
  static void load(bool& v, const json& j, LoadContext&) {
    if (!j.is_boolean()) codec::fail("a boolean", j);
    v = j.get<bool>();
  }
  static json save(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
  static void load(int& v, const json& j, LoadContext&);
  static json save(int v) { return v; }
};

template <>
struct FieldCodec<float> {
  static void load(float& v, const json& j, LoadContext&) { v = codec::toFloat(j, "a number"); }
  static json save(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void load(std::string& v, const json& j, LoadContext&) {
    if (!j.is_string()) codec::fail("a string", j);
    v = j.get<std::string>();
  }
  static json save(const std::string& v) { return v; }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void load(V& v, const json& j, LoadContext&) {
    if (!j.is_array() || j.size() != N) codec::fail("an array of " + std::to_string(N) + " numbers", j);
    for (glm::length_t i = 0; i < N; ++i) {
      if (!j[i].is_number()) codec::fail("an array of " + std::to_string(N) + " numbers", j);
      v[i] = codec::toFloat(j[i], "an array of " + std::to_string(N) + " numbers");
    }
  }
  static json save(const V& v) {
    json out = json::array();
    for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> {
  static void load(glm::quat& v, const json& j, LoadContext& ctx);
  static json save(const glm::quat& v);
};

// Enumerations are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void load(E& v, const json& j, LoadContext& ctx) {
    int i = 0;
    FieldCodec<int>::load(i, j, ctx);
    v = E(i);
  }
  static json save(E v) { return int(v); }
};

// References are written as the path of the target object inside the same file.
template <class T>
struct FieldCodec<Handle<T>> {
  static void load(Handle<T>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) codec::fail("an object path or null", j);
    if constexpr (std::is_same_v<T, GameObject>) {
      ctx.deferReference(j.get<std::string>(), nullptr, "", [&v](Id id) { v = Handle<T>::fromId(id); });
    } else {
      ctx.deferReference(
          j.get<std::string>(), [](const Component& c) { return c.as<T>() != nullptr; },
          T::staticType().name(), [&v](Id id) { v = Handle<T>::fromId(id); });
    }
  }
  static json save(const Handle<T>& v) {
    T* target = v.get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return codec::pathOf(v.id());
    } else {
      return codec::pathOf(detail::idOf(&static_cast<const Component*>(target)->gameObject()));
    }
  }
  static void remap(Handle<T>& v, const IdMap& map) { v = Handle<T>::fromId(map.map(v.id())); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void load(std::vector<V>& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) codec::fail("an array", j);
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<V>::load(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static json save(const std::vector<V>& v) {
    json out = json::array();
    for (const auto& item : v) out.push_back(FieldCodec<V>::save(item));
    return out;
  }
  static void remap(std::vector<V>& v, const IdMap& map) requires Remappable<V> {
    for (auto& item : v) FieldCodec<V>::remap(item, map);
  }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
  static void load(std::map<std::string, V>& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) codec::fail("an object", j);
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<V>::load(v[it.key()], it.value(), ctx);
  }
  static json save(const std::map<std::string, V>& v) {
    json out = json::object();
    for (const auto& [k, item] : v) out[k] = FieldCodec<V>::save(item);
    return out;
  }
};

}  // namespace sg
