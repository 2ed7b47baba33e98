/*
 * Reads SVG path data and emits path commands in absolute coordinates. Reader is a cursor that
 * recognises letters, numbers and arc flags, and the parse loop keeps the drawing state: current
 * point, start of the sub-path and last control point. Relative coordinates, horizontal and
 * vertical lines, smooth curves and arcs are all reduced to moves, lines, quadratic and cubic
 * curves and closes. Faults throw ArtError with a character position.
 */
#include "runtime/art/SvgPath.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "runtime/art/ArtError.h"

namespace rt {
namespace {

using Op = PathCommand::Op;

// Holds a view, so the text must outlive the reader. Most reading methods first skip separators;
// command does not.
class Reader {
public:
    explicit Reader(std::string_view d) : d_(d) {}

    void skip() {
        while (pos_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[pos_])) || d_[pos_] == ',')) ++pos_;
    }
    bool atEnd() {
        skip();
        return pos_ >= d_.size();
    }
    bool atCommand() {
        skip();
        return pos_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[pos_]));
    }
    // Does no bounds check: call it only after atCommand has returned true, which also leaves the
    // position on the letter.
    char command() { return d_[pos_++]; }

    // Takes the longest run that can be a number, so numbers need no separator where a sign or a
    // second dot parts them: "10-5.5.3" reads as 10, -5.5 and .3.
    double number() {
        skip();
        std::size_t start = pos_;
        if (pos_ < d_.size() && (d_[pos_] == '-' || d_[pos_] == '+')) ++pos_;
        bool dot = false;
        while (pos_ < d_.size() && (std::isdigit(static_cast<unsigned char>(d_[pos_])) || (d_[pos_] == '.' && !dot))) {
            if (d_[pos_] == '.') dot = true;
            ++pos_;
        }
        if (pos_ < d_.size() && (d_[pos_] == 'e' || d_[pos_] == 'E')) {
            // An e counts as an exponent only if a digit follows, after an optional sign.
            // Otherwise the position goes back to the e, which is then read as the next item.
            std::size_t save = pos_++;
            if (pos_ < d_.size() && (d_[pos_] == '-' || d_[pos_] == '+')) ++pos_;
            if (pos_ < d_.size() && std::isdigit(static_cast<unsigned char>(d_[pos_]))) {
                while (pos_ < d_.size() && std::isdigit(static_cast<unsigned char>(d_[pos_]))) ++pos_;
            } else {
                pos_ = save;
            }
        }
        std::string text(d_.substr(start, pos_ - start));
        // std::from_chars does not accept a leading plus sign.
        if (!text.empty() && text[0] == '+') text.erase(0, 1);
        double v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // Catches a missing number, a lone sign and a value out of range, such as 1e999.
        if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) fail("a number is expected", start);
        return v;
    }

    // Reads exactly one character, because flags may be packed against what follows: "0110" is the
    // flags 0 and 1, then the number 10.
    bool flag() {
        skip();
        if (pos_ < d_.size() && (d_[pos_] == '0' || d_[pos_] == '1')) return d_[pos_++] == '1';
        fail("an arc flag (0 or 1) is expected", pos_);
    }

    [[noreturn]] void fail(const std::string& what, std::size_t at) const {
        throw ArtError("path data at character " + std::to_string(at + 1) + ": " + what);
    }
    std::size_t pos() const { return pos_; }

private:
    std::string_view d_;
    std::size_t pos_ = 0;
};

PathCommand cubic(double x1, double y1, double x2, double y2, double x3, double y3) {
    return {Op::CubicTo, x1, y1, x2, y2, x3, y3};
}

// Endpoint arc to cubic curves (each spanning at most a quarter turn).
void arc(std::vector<PathCommand>& out, double x0, double y0, double rx, double ry, double angleDeg, bool large, bool sweep, double x, double y) {
    // An arc that ends where it starts draws nothing. Returning here also keeps den below from
    // being zero through equal end points.
    if ((x0 == x && y0 == y)) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        out.push_back({Op::LineTo, x, y});
        return;
    }
    double phi = angleDeg * M_PI / 180.0;
    double cs = std::cos(phi), sn = std::sin(phi);
    double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
    double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
    // Above 1, the radii are too small to span the end points, and both are scaled up until they
    // just fit. From (0, 0) to (10, 0) with radius 2, lambda is 25 / 4 = 6.25, so the radii grow
    // by 2.5 to 5.
    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1) {
        double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // Just after scaling, num is about zero and rounding can make it negative, so it is held at 0
    // for the square root. The sign picks one of the two possible centres from the two flags.
    double coef = std::sqrt(std::fmax(0.0, num / den)) * (large == sweep ? -1 : 1);
    double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    double cx = cs * cxp - sn * cyp + (x0 + x) / 2, cy = sn * cxp + cs * cyp + (y0 + y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double t1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double dt = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    // atan2 gives the turn between -pi and pi; a full turn is added or taken away where its sign
    // disagrees with sweep. A turn of -90 degrees with sweep set becomes 270.
    if (!sweep && dt > 0) dt -= 2 * M_PI;
    if (sweep && dt < 0) dt += 2 * M_PI;
    // The small subtraction stops rounding from adding a piece: a half turn computed as slightly
    // over 2 quarters still gives 2. A turn of 270 degrees gives 3.
    int segments = static_cast<int>(std::ceil(std::fabs(dt) / (M_PI / 2) - 1e-9));
    if (segments < 1) segments = 1;
    double step = dt / segments;
    // Length of the control arms relative to the derivative. A quarter turn gives about 0.5523,
    // and a negative step makes k negative, so the arms also point the right way for a backward
    // arc.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t, double& px, double& py) {
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        px = cs * ex - sn * ey + cx;
        py = sn * ex + cs * ey + cy;
    };
    auto deriv = [&](double t, double& px, double& py) {
        double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        px = cs * ex - sn * ey;
        py = sn * ex + cs * ey;
    };
    double t = t1;
    for (int i = 0; i < segments; ++i) {
        double ax, ay, bx, by, dax, day, dbx, dby;
        point(t, ax, ay);
        point(t + step, bx, by);
        deriv(t, dax, day);
        deriv(t + step, dbx, dby);
        // Ends on the exact point given, so rounding leaves no gap before the next command, which
        // starts from that same point.
        if (i == segments - 1) bx = x, by = y;
        out.push_back(cubic(ax + k * dax, ay + k * day, bx - k * dbx, by - k * dby, bx, by));
        t += step;
    }
}

}  // namespace

// Each turn of the loop handles one command with one set of arguments. If no letter follows, cmd
// is kept, so further numbers repeat the previous command.
std::vector<PathCommand> SvgPath::parse(std::string_view d) {
    Reader r(d);
    std::vector<PathCommand> out;
    double cx = 0, cy = 0;          // current point
    double sx = 0, sy = 0;          // start of the current sub-path
    double lcx = 0, lcy = 0;        // last control point (for S and T)
    char last = 0;
    char cmd = 0;
    while (!r.atEnd()) {
        if (r.atCommand()) {
            cmd = r.command();
            if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(cmd) == std::string_view::npos)
                r.fail(std::string("unknown command '") + cmd + "'", r.pos() - 1);
        } else if (cmd == 0) {
            r.fail("the data must start with a command (M)", r.pos());
        } else if (cmd == 'Z' || cmd == 'z') {
            // Z takes no numbers, so repeating it would consume nothing and the loop would not
            // end.
            r.fail("numbers after Z", r.pos());
        }
        if (out.empty() && cmd != 'M' && cmd != 'm') r.fail("the data must start with M", r.pos());
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        // Offset added to coordinates: the current point for a lower-case command, zero for an
        // upper-case one.
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M': {
                double x = r.number() + ox, y = r.number() + oy;
                out.push_back({Op::MoveTo, x, y});
                cx = sx = x;
                cy = sy = y;
                // Thus "M0 0 10 0" is a move followed by a line.
                cmd = rel ? 'l' : 'L';  // further pairs are lines
                break;
            }
            case 'L': {
                double x = r.number() + ox, y = r.number() + oy;
                out.push_back({Op::LineTo, x, y});
                cx = x, cy = y;
                break;
            }
            case 'H': {
                double x = r.number() + ox;
                out.push_back({Op::LineTo, x, cy});
                cx = x;
                break;
            }
            case 'V': {
                double y = r.number() + oy;
                out.push_back({Op::LineTo, cx, y});
                cy = y;
                break;
            }
            case 'C': {
                double x1 = r.number() + ox, y1 = r.number() + oy, x2 = r.number() + ox, y2 = r.number() + oy;
                double x = r.number() + ox, y = r.number() + oy;
                out.push_back(cubic(x1, y1, x2, y2, x, y));
                lcx = x2, lcy = y2, cx = x, cy = y;
                break;
            }
            case 'S': {
                // The control point is mirrored only after another cubic command; after others the
                // current point serves instead. The test is needed because lcx and lcy are shared
                // with Q and T. With the current point at (10, 0) and the last control point at
                // (8, -4), the new one is (12, 4).
                bool smooth = last == 'C' || last == 'S';
                double x1 = smooth ? 2 * cx - lcx : cx, y1 = smooth ? 2 * cy - lcy : cy;
                double x2 = r.number() + ox, y2 = r.number() + oy, x = r.number() + ox, y = r.number() + oy;
                out.push_back(cubic(x1, y1, x2, y2, x, y));
                lcx = x2, lcy = y2, cx = x, cy = y;
                break;
            }
            case 'Q': {
                double x1 = r.number() + ox, y1 = r.number() + oy, x = r.number() + ox, y = r.number() + oy;
                out.push_back({Op::QuadTo, x1, y1, x, y});
                lcx = x1, lcy = y1, cx = x, cy = y;
                break;
            }
            case 'T': {
                bool smooth = last == 'Q' || last == 'T';
                double x1 = smooth ? 2 * cx - lcx : cx, y1 = smooth ? 2 * cy - lcy : cy;
                double x = r.number() + ox, y = r.number() + oy;
                out.push_back({Op::QuadTo, x1, y1, x, y});
                // The mirrored point is stored as well, so each T in a row mirrors the one before
                // it.
                lcx = x1, lcy = y1, cx = x, cy = y;
                break;
            }
            case 'A': {
                // Radii and angle are never relative; only the end point below takes the offset.
                double rx = r.number(), ry = r.number(), angle = r.number();
                bool large = r.flag(), sweep = r.flag();
                double x = r.number() + ox, y = r.number() + oy;
                arc(out, cx, cy, rx, ry, angle, large, sweep, x, y);
                cx = x, cy = y;
                break;
            }
            case 'Z':
                out.push_back({Op::Close});
                // A relative command after Z is measured from the start of the sub-path just
                // closed.
                cx = sx, cy = sy;
                break;
        }
        // Stored in upper case so that the S and T tests cover both forms. After a move it holds
        // L, because cmd has already been changed.
        last = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    }
    return out;
}

}  // namespace rt
