#include "TextWidth.h"

#include <array>

namespace {
// Advance widths in thousandths of an em, as the font gives them.
constexpr std::array<short, 26> kLower{613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974,
                                       634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525};
constexpr std::array<short, 26> kUpper{684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863,
                                       748, 787, 603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685};
constexpr short kSpace = 318;
constexpr short kBullet = 590;
constexpr short kWidest = 1000;
}  // namespace

float TextWidthEm(std::string_view utf8) {
  long total = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 'a' && c <= 'z') {
      total += kLower[c - 'a'];
    } else if (c >= 'A' && c <= 'Z') {
      total += kUpper[c - 'A'];
    } else if (c == ' ') {
      total += kSpace;
    } else if (utf8.substr(i, 3) == "\u2022") {
      total += kBullet;
      i += 2;
    } else if ((c & 0xC0) != 0x80) {
      total += kWidest;  // the first byte of any other character; its continuation bytes count nothing
    }
  }
  return float(total) / 1000.0f;
}
