/*
 * Plays keyframed clips on an object tree. Loading turns a track's property name into a kind and a
 * value width, which apply later uses to pick what to write. On a frame, updatePlaying decides
 * from the boolean parameters which clips run, the times of those clips advance, and pose
 * interpolates their tracks and writes the values to the targets; sample does the same without
 * advancing time. updatePlaying must run before pose, because it sizes the per-clip vectors that
 * pose indexes. Under reduced motion, the fades started in updatePlaying change the time at which
 * pose samples a slide.
 */
#include "Animator.h"

#include <algorithm>

#include "MeshRenderer.h"
#include "PictureRenderer.h"
#include "platform/core/Motion.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace sg {

namespace {
// Each animated property: what it is, and how many numbers a value of it takes.
struct PropertyForm {
  AnimationTrack::Property kind;
  int width;
};
const std::map<std::string, PropertyForm>& propertyForms() {
  using P = AnimationTrack::Property;
  static const std::map<std::string, PropertyForm> forms{
      {"position", {P::Position, 3}}, {"rotation", {P::Rotation, 3}},
      {"scale", {P::Scale, 3}},       {"anchoredPosition", {P::AnchoredPosition, 2}},
      {"color", {P::Color, 4}},       {"active", {P::Active, 1}}};
  return forms;
}
}  // namespace

template <>
struct FieldCodec<AnimationTrack> {
  static void load(AnimationTrack& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) codec::fail("a track {target, property, keys}", j);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "target" && it.key() != "property" && it.key() != "keys")
        throw FieldError("unknown track key \"" + it.key() + "\"");
    FieldCodec<std::string>::load(v.target, j.value("target", json("")), ctx);
    FieldCodec<std::string>::load(v.property, j.value("property", json()), ctx);
    // The property is looked up before the keys are read, since its width decides what shape a key
    // value must have: a bare number for width 1, otherwise an array of exactly that many numbers.
    const auto form = propertyForms().find(v.property);
    if (form == propertyForms().end()) throw FieldError("unknown animated property \"" + v.property + "\"");
    v.kind = form->second.kind;
    v.width = form->second.width;
    const json keys = j.value("keys", json());
    if (!keys.is_array() || keys.empty()) throw FieldError("a track needs a non-empty \"keys\" array");
    float last = -1.0f;
    for (const auto& k : keys) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) throw FieldError("a key is [time, value]");
      const float t = codec::toFloat(k[0], "a key time");
      // Equal times are accepted and make a jump in the value. The order matters later: length
      // takes the last key as the track's end, and apply searches the keys from front to back.
      if (t < last) throw FieldError("key times must not decrease");
      last = t;
      glm::vec4 value{0.0f};
      if (v.width == 1) {
        if (!k[1].is_number()) throw FieldError("\"" + v.property + "\" takes numbers");
        value.x = codec::toFloat(k[1], "a number");
      } else {
        if (!k[1].is_array() || int(k[1].size()) != v.width)
          throw FieldError("\"" + v.property + "\" takes " + std::to_string(v.width) + " numbers");
        for (int i = 0; i < v.width; ++i) {
          if (!k[1][size_t(i)].is_number()) throw FieldError("key values must be numbers");
          value[i] = codec::toFloat(k[1][size_t(i)], "a number");
        }
      }
      v.keys.emplace_back(t, value);
    }
  }
  static json save(const AnimationTrack& v) { return json{{"target", v.target}, {"property", v.property}}; }
};

template <>
struct FieldCodec<AnimationClip> {
  // Keys left out keep the defaults of AnimationClip, so a clip without "when" always plays and
  // one without "loop" stops at its end.
  static void load(AnimationClip& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) codec::fail("a clip {when, is, loop, tracks}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto& key = it.key();
      if (key == "when")
        FieldCodec<std::string>::load(v.when, it.value(), ctx);
      else if (key == "is")
        FieldCodec<bool>::load(v.is, it.value(), ctx);
      else if (key == "loop")
        FieldCodec<bool>::load(v.loop, it.value(), ctx);
      else if (key == "tracks")
        FieldCodec<std::vector<AnimationTrack>>::load(v.tracks, it.value(), ctx);
      else
        throw FieldError("unknown clip key \"" + key + "\"");
    }
  }
  static json save(const AnimationClip& v) { return json{{"when", v.when}, {"is", v.is}, {"loop", v.loop}}; }
};

const ComponentType& Animator::staticType() {
  static const auto type = ComponentType::of<Animator>("Animator", [](Fields<Animator>& f) {
    f.field("parameters", &Animator::parameters);
    f.field("speed", &Animator::speed);
    f.field("clips", &Animator::clips);
  });
  return type;
}

// The longest track decides: tracks ending at 0.3 and 0.5 give 0.5. Without keys the result is 0,
// which callers check before dividing by it.
float AnimationClip::length() const {
  float end = 0.0f;
  for (const auto& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().first);
  return end;
}

// Takes effect at the next updatePlaying, so switching a parameter off and on again between two
// updates does not restart its clip.
void Animator::setBool(const std::string& name, bool value) { parameters[name] = value; }

// A parameter that was never set reads as false, so a clip with "is": false plays until the
// parameter is set to true.
bool Animator::getBool(const std::string& name) const {
  auto it = parameters.find(name);
  return it != parameters.end() && it->second;
}

// Poses at once rather than at the next frame. Clips already marked as playing keep their times
// and are not restarted.
void Animator::onEnabled() { sample(); }

void Animator::onFrame() {
  updatePlaying();
  for (size_t i = 0; i < clips.size(); ++i)
    if (clipPlaying_[i]) clipTimes_[i] += Time::deltaTime() * speed;
  pose();
}

void Animator::updatePlaying() {
  // Entries for added clips start as not playing, so such a clip goes through the start branch
  // below and begins at time 0.
  clipTimes_.resize(clips.size(), 0.0f);
  clipPlaying_.resize(clips.size(), false);
  fades_.resize(clips.size());
  // Fades of clips that stop give their opacities back before a clip that starts takes them.
  for (size_t i = 0; i < clips.size(); ++i) {
    const AnimationClip& clip = clips[i];
    if (clipPlaying_[i] && !(clip.when.empty() || getBool(clip.when) == clip.is)) {
      fades_[i].restore();
      clipPlaying_[i] = false;
    }
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    const AnimationClip& clip = clips[i];
    const bool playing = clip.when.empty() || getBool(clip.when) == clip.is;
    if (playing && !clipPlaying_[i]) {
      clipTimes_[i] = 0.0f;  // a clip plays from its start each time
      // A looping clip needs no fade, as reduced motion holds it at time 0.
      if (Motion::reduced && !clip.loop) startFade(i);
    }
    clipPlaying_[i] = playing;
  }
}

// Only the target of the first "anchoredPosition" track is captured, even if the clip slides
// several objects.
void Animator::startFade(size_t clip) {
  for (size_t k = 0; k < clips[clip].tracks.size(); ++k) {
    if (clips[clip].tracks[k].property != "anchoredPosition") continue;
    if (GameObject* target = targetOf(clip, k)) fades_[clip].capture(*target);
    return;
  }
}

// Where a fading slide stands at `time`: at its start for the first half, at its end for the second;
// the fade goes out and in again over the clip's length.
float Animator::fadeTime(size_t clip, float time) {
  SubtreeFade& fade = fades_[clip];
  const float length = clips[clip].length();
  // Also reached when reduced motion is switched off during a fade: opacities return and the slide
  // goes on from its real time.
  if (!Motion::reduced || time >= length || length <= 0.0f) {
    fade.restore();
    return time;
  }
  // With length 0.4, time 0.1 gives a factor of 0.5 at the slide's start, 0.2 gives 0 as the
  // position switches, and 0.3 gives 0.5 at its end.
  fade.apply(std::abs(1.0f - 2.0f * time / length));
  return time < length / 2.0f ? 0.0f : length;
}

void Animator::sample() {
  updatePlaying();
  pose();
}

void Animator::pose() {
  // Clips apply in list order, so when two playing clips write the same property of one object,
  // the later clip wins.
  for (size_t i = 0; i < clips.size(); ++i) {
    if (!clipPlaying_[i]) continue;
    const AnimationClip& clip = clips[i];
    float t = clipTimes_[i];
    const float length = clip.length();
    // The stored time keeps growing and only this copy wraps: 2.5 in a clip of length 1 samples at
    // 0.5.
    if (clip.loop && length > 0.0f) t = Motion::reduced ? 0.0f : std::fmod(t, length);
    const float slideTime = fades_.size() > i && fades_[i].active() ? fadeTime(i, t) : t;
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
      const AnimationTrack& track = clip.tracks[k];
      // Only the position tracks use the fade's time; other tracks of the same clip still run at
      // the normal time.
      apply(track, targetOf(i, k), slideTime != t && track.property == "anchoredPosition" ? slideTime : t);
    }
  }
}

GameObject* Animator::targetOf(size_t clip, size_t track) {
  // Paths are resolved once and kept as handles: sampling runs every frame for every track.
  if (targets_.size() != clips.size()) targets_.assign(clips.size(), {});
  auto& resolved = targets_[clip];
  if (resolved.size() != clips[clip].tracks.size()) resolved.assign(clips[clip].tracks.size(), {});
  return resolved[track].resolve(gameObject(), clips[clip].tracks[track].target);
}

void Animator::apply(const AnimationTrack& track, GameObject* target, float time) {
  if (!target || track.keys.empty()) return;
  // Stays in use when the time is past the last key, which makes a finished clip hold its final
  // value.
  glm::vec4 v = track.keys.back().second;
  if (time <= track.keys.front().first) {
    v = track.keys.front().second;
  } else {
    for (size_t k = 1; k < track.keys.size(); ++k) {
      const auto& [t1, v1] = track.keys[k];
      if (time <= t1) {
        const auto& [t0, v0] = track.keys[k - 1];
        // Between keys at 0.2 and 0.6, time 0.3 gives a = 0.25, a quarter of the way from v0 to
        // v1. The check keeps equal key times from dividing by zero.
        const float a = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
        v = v0 + (v1 - v0) * a;
        break;
      }
    }
  }
  switch (track.kind) {
    case AnimationTrack::Property::Position:
      target->setLocalPosition(glm::vec3(v));
      break;
    case AnimationTrack::Property::Rotation:
      target->setLocalRotation(glm::quat(glm::radians(glm::vec3(v))));
      break;
    case AnimationTrack::Property::Scale:
      target->setLocalScale(glm::vec3(v));
      break;
    case AnimationTrack::Property::AnchoredPosition:
      if (auto* r = target->getComponent<UiRect>()) r->anchoredPosition = glm::vec2(v);
      break;
    case AnimationTrack::Property::Color:
      // The first component found in this order takes the colour; the others on the same object
      // are left alone.
      if (auto* i = target->getComponent<Image>())
        i->color = v;
      else if (auto* t = target->getComponent<Text>())
        t->color = v;
      else if (auto* pr = target->getComponent<PictureRenderer>())
        pr->color = v;
      else if (auto* m = target->getComponent<MeshRenderer>())
        m->material.setColor(v);
      break;
    case AnimationTrack::Property::Active:
      // Values are interpolated here too, so a track from 0 to 1 switches its target on halfway.
      // The animator's own object is never switched.
      if (target != &gameObject()) target->setActive(v.x >= 0.5f);
      break;
  }
}

}  // namespace sg
