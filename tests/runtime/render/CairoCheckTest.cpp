// A cairo surface or context that failed is told apart from a sound one and reported once per
// place, however often it recurs.
#include <gtest/gtest.h>

#include "runtime/core/Trace.h"
#include "runtime/render/CairoCheck.h"

TEST(CairoCheck, TellsAFailedSurfaceOrContextAndReportsItOncePerPlace) {
    rt::TraceCapture traces;
    cairo_surface_t* good = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_surface_t* huge = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100000, 3);  // past cairo's limits
    EXPECT_TRUE(rt::CairoCheck::ok(good, "a test raster"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(rt::CairoCheck::ok(huge, "a test raster"));
    EXPECT_FALSE(rt::CairoCheck::ok(static_cast<cairo_surface_t*>(nullptr), "a missing raster"));

    cairo_t* cr = cairo_create(huge);
    cairo_paint(cr);
    EXPECT_FALSE(rt::CairoCheck::ok(cr, "painting a test raster"));
    cairo_destroy(cr);
    cr = cairo_create(good);
    cairo_paint(cr);
    EXPECT_TRUE(rt::CairoCheck::ok(cr, "painting a test raster"));
    cairo_destroy(cr);

    int told = 0;
    for (const auto& line : traces.lines()) told += line.rfind("drawing: a test raster failed", 0) == 0;
    EXPECT_EQ(told, 1) << "once, however often it recurs";
    EXPECT_TRUE(traces.contains("painting a test raster failed"));
    cairo_surface_destroy(good);
    cairo_surface_destroy(huge);
}
