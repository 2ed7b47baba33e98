#include "runtime/render/SoftwareTarget.h"

#include <cairo.h>

namespace rt::test {

bool SoftwareTarget::savePng(const std::string& path) const {
    // The surface is ARGB8888 and fully opaque after a render: cairo's RGB24 reads it as it is.
    cairo_surface_t* img = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_RGB24,
                                                               surface->w, surface->h, surface->pitch);
    bool ok = cairo_surface_write_to_png(img, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(img);
    return ok;
}

}  // namespace rt::test
