/*
 * Translates the runtime's path and style records into cairo calls on a context supplied by the
 * caller. appendCairoPath builds the geometry, while the other two functions set state that later
 * fill, stroke, extents or hit calls read. Nothing is painted here, and the existing path is not
 * cleared, so a caller wanting just one path calls cairo_new_path first.
 */
#include "runtime/display/GraphicsCairo.h"

#include <cmath>

namespace rt {

void appendCairoPath(cairo_t* cr, const GraphicsPath& path) {
    // The current point is tracked here rather than asked of cairo, so a path that starts without a
    // moveTo behaves the same for lines and curves: the first segment starts where it is drawn.
    bool hasPoint = false;
    double cx = 0, cy = 0;        // current point
    double startX = 0, startY = 0;  // start of the current sub-path
    for (const PathCommand& c : path.commands) {
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                cairo_move_to(cr, c.x1, c.y1);
                // The sub-path start is remembered because a later Close returns the current point
                // to it.
                cx = startX = c.x1;
                cy = startY = c.y1;
                hasPoint = true;
                break;
            case PathCommand::Op::LineTo:
                if (!hasPoint) {
                    cairo_move_to(cr, c.x1, c.y1);
                    startX = c.x1;
                    startY = c.y1;
                    hasPoint = true;
                } else {
                    cairo_line_to(cr, c.x1, c.y1);
                }
                cx = c.x1;
                cy = c.y1;
                break;
            case PathCommand::Op::QuadTo: {
                // A curve that comes first has no starting point, so it only places the current
                // point at its end and draws nothing.
                if (!hasPoint) {
                    cairo_move_to(cr, c.x2, c.y2);
                    startX = c.x2;
                    startY = c.y2;
                    hasPoint = true;
                } else {
                    // Degree elevation: the cubic's controls lie 2/3 of the way towards the quadratic control.
                    double c1x = cx + 2.0 / 3.0 * (c.x1 - cx), c1y = cy + 2.0 / 3.0 * (c.y1 - cy);
                    // From (0, 0) with control (3, 3) and end (6, 0), the cubic controls become
                    // (2, 2) and (4, 2).
                    double c2x = c.x2 + 2.0 / 3.0 * (c.x1 - c.x2), c2y = c.y2 + 2.0 / 3.0 * (c.y1 - c.y2);
                    cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.x2, c.y2);
                }
                cx = c.x2;
                cy = c.y2;
                break;
            }
            case PathCommand::Op::CubicTo:
                if (!hasPoint) {
                    cairo_move_to(cr, c.x3, c.y3);
                    startX = c.x3;
                    startY = c.y3;
                    hasPoint = true;
                } else {
                    cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
                }
                cx = c.x3;
                cy = c.y3;
                break;
            case PathCommand::Op::Close:
                // A Close before any point is ignored. Otherwise the tracked point goes back to
                // the sub-path start, as cairo's does, so a following quadratic is converted from
                // the right place.
                if (hasPoint) {
                    cairo_close_path(cr);
                    cx = startX;
                    cy = startY;
                }
                break;
        }
    }
}

void applyCairoFillRule(cairo_t* cr, const GraphicsPath& path) {
    // With even-odd, a square inside another is a hole whichever way it is drawn; with winding,
    // only if the two run in opposite directions.
    cairo_set_fill_rule(cr, path.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void applyCairoStroke(cairo_t* cr, const LineStyle& line) {
    // Zero and unusable widths become 1.0, so a hairline still has a body for extents and hit
    // tests; 2.5 stays 2.5.
    double w = line.thickness > 0 && std::isfinite(line.thickness) ? line.thickness : 1.0;
    cairo_set_line_width(cr, w);
    // Caps and joins persist in the context, so both are set on each call to keep one path's style
    // from leaking into the next.
    switch (line.caps) {
        case LineStyle::Caps::Round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
        case LineStyle::Caps::Butt: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
        case LineStyle::Caps::Square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
    }
    switch (line.joints) {
        case LineStyle::Joints::Round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
        case LineStyle::Joints::Miter:
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            // Cairo compares this with the ratio of miter length to line width, so corners sharper
            // than about 39 degrees are bevelled instead of growing long spikes.
            cairo_set_miter_limit(cr, 3.0);  // the usual vector-art default
            break;
        case LineStyle::Joints::Bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    }
}

}  // namespace rt
