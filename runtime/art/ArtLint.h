#pragma once
// Checks an art library beyond what parsing guarantees, for the art lint test and the viewer:
//   - every clip, button and bitmap instantiates (and writes no developer trace doing so);
//   - instance names are identifiers (letters, digits, '_', not starting with a digit) and no two
//     instances of one frame share a name; labels are not empty and have no outer blanks;
//   - vertex markers "m<k>_<i>" (k 1 to 9, i from 1, no gaps) make polygons of 3 to 8 points that
//     are convex and numbered clockwise on the screen (y down), on every frame that shows them;
//   - symbols used as contour markers (class name containing "kontur") are clips;
//   - sound recipes render (see SoundSynth).
#include <string>
#include <vector>

#include "runtime/geom/Point.h"

namespace rt {

class ArtLibrary;

class ArtLint {
public:
    struct Options {
        bool instantiate = true;
        // Report clips whose base class is not in the class registry.
        bool requireBaseClasses = false;
    };

    // One message per problem, "symbol 'x': ..."; empty when the library is clean. Only the
    // library's own symbols are checked (imported ones are checked in their own library).
    static std::vector<std::string> check(const ArtLibrary& library, const Options& options);
    static std::vector<std::string> check(const ArtLibrary& library) { return check(library, Options{}); }

    // "" when the points make a proper marker polygon, else what is wrong.
    static std::string checkPolygon(const std::vector<Point>& points);
    static bool isInstanceName(const std::string& name);
    static bool isLabel(const std::string& label);
};

}  // namespace rt
