#pragma once
// Fades an object and everything on it: the opacity of each image and text at and below it, as it was
// when captured, times a factor. Restoring gives each its own opacity back.
#include <utility>
#include <vector>

#include "Image.h"
#include "Text.h"
#include "platform/scene/Handle.h"

namespace sg {

class SubtreeFade {
 public:
  void capture(GameObject& root);
  void apply(float factor);
  void restore();
  bool active() const { return active_; }

 private:
  std::vector<std::pair<Handle<Image>, float>> images_;
  std::vector<std::pair<Handle<Text>, float>> texts_;
  bool active_ = false;
};

}  // namespace sg
