/*
 * Scales each colour channel by alpha, or divides it back out, rounding to nearest; the round trip
 * loses colour detail at low alpha, and all colour at alpha 0.
 */
#pragma once
// Conversions between straight 0xAARRGGBB colours and cairo's premultiplied ARGB32 pixels.
#include <cstdint>

namespace rt {

inline std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    // Half of 255 is added to round: channel 128 at alpha 128 gives 16511 / 255 = 64.
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

inline std::uint32_t unpremultiply(std::uint32_t pixel) {
    std::uint32_t a = pixel >> 24;
    if (a == 255) return pixel;
    if (a == 0) return 0;
    auto div = [a](std::uint32_t c) {
        std::uint32_t v = (c * 255 + a / 2) / a;
        // A channel above its alpha would exceed 255 (200 at alpha 100 gives 510) and spill into
        // the neighbouring channel's bits.
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (div((pixel >> 16) & 0xFF) << 16) | (div((pixel >> 8) & 0xFF) << 8) | div(pixel & 0xFF);
}

}  // namespace rt
