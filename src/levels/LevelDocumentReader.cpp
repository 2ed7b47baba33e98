/*
 * Picks levels, settings and core lists out of a document tree, and builds the editor's LevelData
 * from them. readForEditor draws on three places: attributes from the first level, bodies from all
 * levels, and the core from the last setting. Numbers pass through LevelValue, and those that are
 * not finite are replaced by 0 or left out, so the result holds finite numbers only.
 */
#include "src/levels/LevelDocumentReader.h"

#include <cmath>

#include "src/levels/LevelValue.h"

namespace {

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }

// Loads an optional value when the predicate accepts its number; it keeps 0 otherwise.
template <class Accept>
void loadOptional(const rt::XmlElement& body, const char* name, LevelOptionalValue& out, Accept accept) {
    if (!body.hasAttribute(name)) return;
    std::string text = body.attribute(name);
    double v = LevelValue::number(text);
    // The finite test must come first: NaN != 0 is true, so notZero alone would accept it. The
    // text is kept beside the number, so "0.50" is not rewritten as "0.5".
    if (std::isfinite(v) && accept(v)) out.load(v, text);
}

}  // namespace

std::vector<rt::XmlElement> LevelDocumentReader::levels(const rt::XmlDocument& document) {
    return document.root().children("jopa");
}

rt::XmlElement LevelDocumentReader::lastSetting(const rt::XmlDocument& document) {
    // Stays an empty element when no level has a setting; readForEditor tests for that.
    rt::XmlElement last;
    for (const rt::XmlElement& jopa : levels(document))
        for (const rt::XmlElement& setting : jopa.children("setting")) last = setting;
    return last;
}

std::string LevelDocumentReader::firstCoreList(const rt::XmlElement& setting) {
    rt::XmlElement core = setting.firstChild("core");
    return core ? core.attribute("list") : std::string();
}

std::string LevelDocumentReader::lastCoreList(const rt::XmlElement& setting) {
    std::vector<rt::XmlElement> cores = setting.children("core");
    return cores.empty() ? std::string() : cores.back().attribute("list");
}

std::string LevelDocumentReader::coreLetters(const std::string& list) {
    std::string out;
    // Other characters are skipped without an error: "sxBb" gives "sb".
    for (char c : list)
        if (c == 's' || c == 'b' || c == 'g' || c == 'c' || c == 'z') out += c;
    return out;
}

LevelData LevelDocumentReader::readForEditor(const rt::XmlDocument& document) {
    LevelData data;
    std::vector<rt::XmlElement> jopas = levels(document);
    // Without any level the attributes stay empty texts, and the loops below add no bodies.
    if (!jopas.empty())
        for (std::size_t i = 0; i < LevelData::kAttributeNames.size(); ++i)
            data.attributes[i] = jopas.front().attribute(LevelData::kAttributeNames[i]);

    // Lets a negative damping through, so the editor holds it, though the writer puts out only
    // values above 0.
    auto notZero = [](double v) { return v != 0; };
    auto positive = [](double v) { return v > 0; };
    for (const rt::XmlElement& jopa : jopas) {
        for (const rt::XmlElement& bodies : jopa.children("bodies")) {
            for (const rt::XmlElement& e : bodies.children("body")) {
                LevelBody b;
                b.name = e.attribute("name");
                b.x = finiteOrZero(LevelValue::attribute(e, "x"));
                b.y = finiteOrZero(LevelValue::attribute(e, "y"));
                b.width = finiteOrZero(LevelValue::attribute(e, "width"));
                b.height = finiteOrZero(LevelValue::attribute(e, "height"));
                b.rotation = finiteOrZero(LevelValue::attribute(e, "rotation"));
                loadOptional(e, "a_damp", b.a_damp, notZero);
                loadOptional(e, "l_damp", b.l_damp, notZero);
                loadOptional(e, "mirrorShape", b.mirrorShape, positive);
                loadOptional(e, "strength", b.strength, positive);
                loadOptional(e, "density", b.density, positive);
                loadOptional(e, "friction", b.friction, positive);
                loadOptional(e, "restitution", b.restitution, positive);
                data.bodies.push_back(std::move(b));
            }
        }
    }

    rt::XmlElement setting = lastSetting(document);
    if (setting) {
        std::vector<rt::XmlElement> cores = setting.children("core");
        // Three cases come out of this: no setting leaves coreList absent, a setting without a
        // core gives an empty list, and both keep coreNum at 1. With a core, its own values are
        // taken.
        if (!cores.empty()) {
            data.coreList = cores.back().attribute("list");
            double num = LevelValue::attribute(cores.back(), "num");
            // Cuts toward zero, so "2.9" gives 2. A missing num reads as 0 and replaces the
            // default 1.
            data.coreNum = std::isfinite(num) ? std::trunc(num) : 0;
        } else {
            data.coreList = std::string();
        }
    }
    return data;
}
