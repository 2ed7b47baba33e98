/*
 * Each check reads the status cairo keeps in the object, counting a null pointer as an error, and
 * turns it into a yes or no answer. The first failure at each place is traced, and later ones
 * there only return false.
 */
#include "runtime/render/CairoCheck.h"

#include <mutex>
#include <set>
#include <string>

#include "runtime/core/Trace.h"

namespace rt {
namespace {

bool report(cairo_status_t status, const char* where) {
    if (status == CAIRO_STATUS_SUCCESS) return true;
    static std::mutex guard;  // painting bands run on worker threads too
    static std::set<std::string> told;
    // Held through the trace as well.
    std::lock_guard<std::mutex> lock(guard);
    if (told.insert(where).second)
        traceError(std::string("drawing: ") + where + " failed (" + cairo_status_to_string(status) + "); it is left out");
    return false;
}

}  // namespace

bool CairoCheck::ok(cairo_surface_t* surface, const char* where) {
    return report(surface ? cairo_surface_status(surface) : CAIRO_STATUS_NULL_POINTER, where);
}

bool CairoCheck::ok(cairo_t* context, const char* where) {
    return report(context ? cairo_status(context) : CAIRO_STATUS_NULL_POINTER, where);
}

}  // namespace rt
