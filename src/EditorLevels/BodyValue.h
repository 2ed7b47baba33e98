#pragma once
// The seven optional values of a body clip on the editor's canvas (`mirrorShape`, `density`,
// `friction`, `restitution`, `strength`, `a_damp`, `l_damp`), kept in the clip's property bag. Each
// is unset, a text taken from a document (kept exactly, so "0.50" is written back as "0.50"), or a
// number set by the editor. Wherever a value is compared it counts as a number: unset and the empty
// text as 0, a text by the document rules of LevelValue (NaN when it is no number).
#include <array>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "src/levels/LevelOptionalValue.h"

class BodyValue {
public:
    static constexpr std::array<const char*, 7> kNames = {"mirrorShape", "density", "friction", "restitution",
                                                           "strength", "a_damp", "l_damp"};

    static double number(const rt::PropertyValue& v);
    static double number(const rt::DisplayObject& body, const std::string& name) { return number(body.property(name)); }
    // Whether the body carries a value of its own: a number, or a text that is not empty.
    static bool carries(const rt::DisplayObject& body, const std::string& name);
    // The value as the document writer keeps it: a text unchanged, a number in its shortest form.
    static LevelOptionalValue forDocument(const rt::PropertyValue& v);
};
