/*
 * Turns the editor's LevelData back into a document tree and defines the stacking order of bodies.
 * write() puts bodies out in the order it finds them and does not sort, so a caller that needs
 * stacking order runs sortForStacking first. That sort ranks each body by its name alone, through
 * stackingGroup.
 */
#include "src/levels/LevelDocumentWriter.h"

#include <algorithm>

#include "src/levels/LevelValue.h"

namespace {

std::string integerText(double v) { return LevelValue::shortestText(LevelValue::roundHalfUp(v) + 0.0); }

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a name shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void writeOptional(rt::XmlElement& e, const char* name, const LevelOptionalValue& v) {
    // Zero and negative values leave no attribute at all, so they read back as the default 0.
    if (v.value() > 0) e.setAttribute(name, v.text());
}

}  // namespace

rt::XmlDocument LevelDocumentWriter::write(const LevelData& level) {
    rt::XmlDocument doc("xml");
    rt::XmlElement jopa = doc.root().appendChild("jopa");
    // Names and values are paired by index, so both arrays must keep the same order.
    for (std::size_t i = 0; i < LevelData::kAttributeNames.size(); ++i)
        jopa.setAttribute(LevelData::kAttributeNames[i], level.attributes[i]);

    rt::XmlElement bodies = jopa.appendChild("bodies");
    for (const LevelBody& b : level.bodies) {
        rt::XmlElement e = bodies.appendChild("body");
        e.setAttribute("name", b.name);
        bool zomby = b.name == "zomby";
        e.setAttribute("width", zomby ? "48" : integerText(b.width));
        e.setAttribute("height", zomby ? "53" : integerText(b.height));
        e.setAttribute("x", integerText(b.x));
        e.setAttribute("y", integerText(b.y));
        if (b.rotation != 0) e.setAttribute("rotation", LevelValue::shortestText(b.rotation));
        writeOptional(e, "mirrorShape", b.mirrorShape);
        writeOptional(e, "density", b.density);
        writeOptional(e, "friction", b.friction);
        writeOptional(e, "restitution", b.restitution);
        writeOptional(e, "strength", b.strength);
        writeOptional(e, "a_damp", b.a_damp);
        writeOptional(e, "l_damp", b.l_damp);
    }

    // The setting and its core are written even when coreList is absent, so a level read back then
    // has an empty list instead of none.
    rt::XmlElement core = jopa.appendChild("setting").appendChild("core");
    core.setAttribute("list", level.coreList.value_or(""));
    core.setAttribute("num", LevelValue::shortestText(level.coreNum));
    return doc;
}

int LevelDocumentWriter::stackingGroup(const std::string& name) {
    // First matching test wins; the value is the group's place from the bottom.
    auto has = [&](const char* key) { return name.find(key) != std::string::npos; };
    // Names can match several tests, so the order of these lines decides: "acorn_s" gets 10 here
    // and never reaches the "_s" test that would give 0.
    if (has("acorn")) return 10;
    if (has("peremychka")) return 3;
    if (has("t_joint")) return 6;
    if (has("t_revolute")) return 7;
    if (has("t_mp")) return 5;
    if (has("pushka")) return 8;
    if (has("t_o_d")) return 4;
    if (has("t_fire")) return 9;
    if (has("_cz_")) return 2;
    // Only the end of the name counts here: "box_s" goes to the bottom, while "box_s1" falls
    // through to 1.
    if (endsWith(name, "_s")) return 0;
    return 1;
}

void LevelDocumentWriter::sortForStacking(std::vector<LevelBody>& bodies) {
    // Stability matters: bodies of the same group keep their order, so which of two overlapping
    // ones lies on top does not change.
    std::stable_sort(bodies.begin(), bodies.end(), [](const LevelBody& a, const LevelBody& b) {
        return stackingGroup(a.name) < stackingGroup(b.name);
    });
}
