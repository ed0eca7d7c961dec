#pragma once
// An animation controller: named boolean parameters choose which clips play; `speed` scales playback.
// A clip plays while its parameter has its value (or always, with no parameter), from its start each
// time it begins; looping clips wrap, others hold their last frame. Tracks move a property of an object
// below the animator (by relative path, "" for its own object) through keyframes, linearly.
//   "clips": [ {"when": "Show", "is": true, "loop": false, "tracks": [
//       {"target": "", "property": "anchoredPosition", "keys": [[0, [0, -900]], [0.3, [0, 0]]]} ]} ]
// Properties: "position", "rotation" (Euler degrees), "scale" (local), "anchoredPosition" (UiRect),
// "color" (Image, Text, PictureRenderer or the main colour of a MeshRenderer), "active" (0 or 1).
//
// With reduced motion (Motion::reduced) looping clips hold their first frame, so nothing bobs, and a clip
// that moves an element about the layout ("anchoredPosition") fades instead of sliding: the element
// fades out where the slide starts and, from half its time on, in where it ends.
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FoundObject.h"
#include "platform/ui/SubtreeFade.h"

namespace sg {

struct AnimationTrack {
  enum class Property { Position, Rotation, Scale, AnchoredPosition, Color, Active };
  std::string target;
  std::string property;
  Property kind = Property::Position;             // what `property` names, read with it
  std::vector<std::pair<float, glm::vec4>> keys;  // time, value (unused components 0)
  int width = 0;                                  // components per value
};

struct AnimationClip {
  std::string when;  // parameter name; empty: always plays
  bool is = true;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  float length() const;
};

class Animator : public Component {
 public:
  static const ComponentType& staticType();

  std::map<std::string, bool> parameters;
  float speed = 1.0f;
  std::vector<AnimationClip> clips;

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  // Applies the current pose at once (the next frame would do it too).
  void sample();

 protected:
  void onFrame() override;
  void onEnabled() override;

 private:
  void updatePlaying();
  void pose();  // applies the playing clips at their current times
  GameObject* targetOf(size_t clip, size_t track);
  void apply(const AnimationTrack& track, GameObject* target, float time);
  // A slide's fade: started with its clip, over when the clip ends or stops.
  void startFade(size_t clip);
  float fadeTime(size_t clip, float time);
  std::vector<std::vector<FoundObject>> targets_;  // by clip, then track
  std::vector<float> clipTimes_;
  std::vector<bool> clipPlaying_;
  std::vector<SubtreeFade> fades_;  // by clip
};

}  // namespace sg
