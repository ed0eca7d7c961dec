#pragma once
// A screen size in pixels that does not depend on the device's orientation.
class Resolution {
 public:
  Resolution(int height, int width) : height_(height), width_(width) {}

  int height() const { return height_; }  // the longer side
  int width() const { return width_; }    // the shorter side

  bool operator==(const Resolution&) const = default;

 private:
  int height_;
  int width_;
};
