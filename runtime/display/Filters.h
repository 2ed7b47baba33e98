#pragma once
// Bitmap filters applied to a display object's rendered look. A filter list is replaced whole.
#include <cstdint>
#include <variant>
#include <vector>

namespace rt {

struct GlowFilter {
    std::uint32_t color = 0xFF0000;  // 0xRRGGBB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;  // multiplies the blurred alpha; the game uses up to 100
    int quality = 1;      // number of box-blur passes
    bool inner = false;
    bool knockout = false;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;  // degrees, clockwise from the positive x axis
    std::uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4, blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
};

using BitmapFilter = std::variant<GlowFilter, DropShadowFilter>;
using FilterList = std::vector<BitmapFilter>;

}  // namespace rt
