#pragma once
// Fills an SDL texture from a premultiplied cairo image, in straight alpha for SDL_BLENDMODE_BLEND:
// the software renderer has no premultiplied blend mode, and straight alpha blends the same on
// every renderer.
#include <cairo.h>

struct SDL_Texture;

namespace rt {

class TextureUpload {
public:
    // Writes the image into the top-left corner of a texW by texH ARGB8888 texture; the rest of the
    // texture becomes transparent. With `smooth`, transparent pixels take the colour of drawn
    // neighbours, so filtered sampling does not darken edges. `opaque` (when given) tells whether
    // every pixel of the image has full alpha. False when the image does not fit or is unusable.
    static bool upload(SDL_Texture* texture, int texW, int texH, cairo_surface_t* image, bool smooth = true, bool* opaque = nullptr);
};

}  // namespace rt
