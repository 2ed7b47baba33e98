/*
 * Turns the editor's level clip into a level document and back. For writing, measure() reads one
 * LevelBody from each clip of the body layer, and the document writer gets the collected
 * LevelData. For reading, a new three-layer clip is built first, then each `jopa` of the document
 * is poured into it, with readBody() checking and adding the bodies. The converter owns the clip
 * it builds but holds the layers weakly. Both directions rely on the same property names, so a
 * change to one needs its match in the other.
 */
#include "src/EditorLevels/ClassDoLevel.h"

#include <cmath>
#include <variant>

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "src/EditorLevels/BodyValue.h"
#include "src/levels/LevelData.h"
#include "src/levels/LevelDocumentReader.h"
#include "src/levels/LevelDocumentWriter.h"
#include "src/levels/LevelValue.h"
#include "src/shell/ClassMath.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/kestrune.h"

namespace {

// These must match GROUP and RECTANGLE of ClassCopySeveralMovie, or a group not yet released would
// be written as a single body.
const char* const kGroup = "contForAllSeveral";
const char* const kGroupRect = "contForCopyTels";

std::string textProperty(const rt::DisplayObject& o, const std::string& key) {
    const rt::PropertyValue& v = o.property(key);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return LevelValue::shortestText(*d);
    return "";
}

// One body of the document from a body clip, measured at frame 1 and rotation 0; `toLayer` moves
// members of a group container into the body layer's space.
LevelBody measure(rt::DisplayObject& clip, const rt::Matrix* toLayer) {
    if (auto* mc = dynamic_cast<rt::MovieClip*>(&clip)) {
        mc->gotoAndStop(1);
        mc->stop();  // where the art's own frame-1 script may have sent it
    }
    double rotation = clip.rotation();
    // A turned clip reports the size of its bounding box: art of 40 by 10 at 90 degrees would read
    // as 10 by 40. Rotation 0 gives the size that readBody() sets before turning; the real
    // rotation is put back at the end.
    clip.setRotation(0);
    LevelBody b;
    b.name = clip.className();
    b.width = clip.width();
    b.height = clip.height();
    rt::Point p{clip.x(), clip.y()};
    if (toLayer) p = toLayer->apply(p);
    b.x = p.x;
    b.y = p.y;
    b.rotation = rotation;
    // Paired by index with BodyValue::kNames, so both lists must keep the same order and this one
    // may not be the shorter.
    LevelOptionalValue* values[] = {&b.mirrorShape, &b.density, &b.friction, &b.restitution, &b.strength, &b.a_damp, &b.l_damp};
    for (std::size_t i = 0; i < BodyValue::kNames.size(); ++i) *values[i] = BodyValue::forDocument(clip.property(BodyValue::kNames[i]));
    clip.setRotation(rotation);
    return b;
}

// The limits themselves are accepted: -100000 passes, 100000.5 does not. NaN and infinity fail
// both tests.
bool usablePosition(double v) { return std::isfinite(v) && std::abs(v) <= ClassDoLevel::kMaxPosition; }
bool usableSize(double v) { return std::isfinite(v) && v > 0 && v <= ClassDoLevel::kMaxSize; }

}  // namespace

ClassDoLevel::ClassDoLevel() = default;

std::string ClassDoLevel::ownName(const rt::DisplayObject& o) { return textProperty(o, "ownName"); }

std::shared_ptr<rt::DisplayObjectContainer> ClassDoLevel::layer(const rt::DisplayObjectContainer& levelClip, const std::string& name) {
    for (const auto& c : levelClip.children())
        if (ownName(*c) == name) return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c);
    return nullptr;
}

void ClassDoLevel::stillBody(rt::DisplayObject& body) {
    auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&body);
    if (!c) return;
    if (auto* mc = dynamic_cast<rt::MovieClip*>(c)) {
        mc->gotoAndStop(1);
        mc->stop();  // a frame-1 script of the art may start an animation (a rat's grin)
    }
    // A work list instead of recursion: each container taken off it has its child clips stopped
    // and its child containers queued, down to the deepest level.
    std::vector<rt::DisplayObjectContainer*> todo{c};
    while (!todo.empty()) {
        rt::DisplayObjectContainer* at = todo.back();
        todo.pop_back();
        for (const auto& child : at->children()) {
            if (auto* mc = dynamic_cast<rt::MovieClip*>(child.get())) mc->stop();
            if (auto* cc = dynamic_cast<rt::DisplayObjectContainer*>(child.get())) todo.push_back(cc);
        }
    }
}

rt::XmlDocument ClassDoLevel::makeStrLevelFromMovie(const rt::DisplayObjectContainer& levelClip, const rt::XmlElement& core) {
    auto bodies = layer(levelClip, CONT_TELA);
    // A layer that is not found leaves the previous one in place, unlike contOnLevel(), which
    // overwrites both.
    if (auto fon = layer(levelClip, CONT_FON)) fonLayer_ = fon;
    if (bodies) bodyLayer_ = bodies;

    LevelData data;
    for (const char* name : kLevelProperties) data.attribute(name) = textProperty(levelClip, name);
    const rt::DisplayObjectContainer* canvas = levelClip.parent();
    data.attribute("xL") = LevelValue::shortestText(canvas ? canvas->x() : 0);
    data.attribute("yL") = LevelValue::shortestText(canvas ? canvas->y() : 0);

    if (bodies) {
        // A copy of the list: measuring goes to frame 1, which must not disturb the walk.
        std::vector<std::shared_ptr<rt::DisplayObject>> items = bodies->children();
        for (const auto& item : items) {
            auto group = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(item);
            if (group && ownName(*group) == kGroup) {
                // A rubber-band group that was not released first: its members are bodies of their own.
                rt::Matrix toLayer = group->matrix();
                // Members hold positions relative to the group: with the group at (20, 5), a
                // member at (100, 40) is written at (120, 45).
                std::vector<std::shared_ptr<rt::DisplayObject>> members = group->children();
                for (const auto& m : members)
                    if (ownName(*m) != kGroupRect) data.bodies.push_back(measure(*m, &toLayer));
                continue;
            }
            data.bodies.push_back(measure(*item, nullptr));
        }
    }

    rt::XmlDocument doc = LevelDocumentWriter::write(data);
    // Whatever the writer put into `setting` gives way to a copy of the panel's element; a null
    // `core` leaves it empty.
    rt::XmlElement setting = doc.root().firstChild("jopa").firstChild("setting");
    for (const rt::XmlElement& c : setting.children()) setting.removeChild(c);
    if (core) setting.appendCopy(core);
    return doc;
}

rt::XmlDocument ClassDoLevel::emptyLevel() {
    // Read back, this gives the background clip "fon_1", no bodies and, as it has no `setting`, an
    // empty ReadLevel::setting.
    rt::XmlDocument doc("xml");
    rt::XmlElement jopa = doc.root().appendChild("jopa");
    jopa.setAttribute("nickLevel", "Player");
    jopa.setAttribute("xKonstruktor", "0");
    jopa.setAttribute("yKonstruktor", "0");
    jopa.setAttribute("numberLevel", "0");
    jopa.setAttribute("selectedType", "Dyn");
    jopa.setAttribute("nameLevel", "Level 0");
    jopa.setAttribute("alphaKonstruktor", "");
    jopa.setAttribute("fon", "1");
    jopa.appendChild("bodies");
    return doc;
}

std::shared_ptr<rt::Sprite> ClassDoLevel::sreateShablonLevel() {
    levelClip_ = std::make_shared<rt::Sprite>();
    // The order here is the stacking order: background at the bottom, bodies above it, front layer
    // on top.
    for (const char* name : {CONT_FON, CONT_TELA, CONT_PEREDNIK}) {
        auto layer = std::make_shared<rt::Sprite>();
        layer->setProperty("ownName", std::string(name));
        levelClip_->addChild(layer);
    }
    contOnLevel(*levelClip_);
    return levelClip_;
}

void ClassDoLevel::contOnLevel(const rt::DisplayObjectContainer& levelClip) {
    bodyLayer_ = layer(levelClip, CONT_TELA);
    fonLayer_ = layer(levelClip, CONT_FON);
}

ClassDoLevel::ReadLevel ClassDoLevel::makeMovieLevelFromStr() {
    std::optional<rt::XmlDocument> stored = ClassSetDataGame::getXMLLevelFromShara(0);
    return makeMovieLevelFromDocument(stored ? *stored : emptyLevel());
}

ClassDoLevel::ReadLevel ClassDoLevel::makeMovieLevelFromDocument(const rt::XmlDocument& document) {
    ReadLevel out;
    out.levelClip = sreateShablonLevel();
    document_ = document;
    std::optional<rt::XmlElement> setting;
    // Several `jopa` elements all fill the same clip: backgrounds and bodies add up, while for the
    // properties, the offset and `setting` the last one wins.
    for (const rt::XmlElement& jopa : LevelDocumentReader::levels(*document_)) {
        if (auto fonLayer = fonLayer_.lock()) {
            if (auto fon = ClassMath::getCopyMovie(kestrune::swfMoviesFon, "fon_" + jopa.attribute("fon"))) {
                fon->gotoAndStop(1);
                fon->setCacheAsBitmap(true);
                fonLayer->addChild(fon);
            }
        }
        for (const char* name : kLevelProperties) levelClip_->setProperty(name, jopa.attribute(name));
        // The offset goes on the new clip, which has no parent yet, but makeStrLevelFromMovie()
        // reads it from the parent, so it has to be carried over to the canvas before the level is
        // written.
        double xL = LevelValue::attribute(jopa, "xL"), yL = LevelValue::attribute(jopa, "yL");
        levelClip_->setX(usablePosition(xL) ? xL : 0);
        levelClip_->setY(usablePosition(yL) ? yL : 0);
        for (const rt::XmlElement& child : jopa.children()) {
            if (child.name() == "bodies") {
                for (const rt::XmlElement& e : child.children("body")) readBody(e);
            } else if (child.name() == "setting") {
                setting = child;
            }
        }
    }
    if (setting) out.setting = rt::XmlDocument::copyOf(*setting);
    return out;
}

void ClassDoLevel::readBody(const rt::XmlElement& e) {
    auto bodyLayer = bodyLayer_.lock();
    if (!bodyLayer) return;
    std::string name = e.attribute("name");
    auto clip = ClassMath::getCopyMovie(kestrune::swfMoviesGame, name);
    if (!clip) {
        rt::trace("Не найден класс для объекта игры " + name);
        return;
    }
    double x = LevelValue::attribute(e, "x"), y = LevelValue::attribute(e, "y");
    if (!usablePosition(x) || !usablePosition(y)) {
        rt::trace("editor: the body " + name + " is skipped: its position (" + e.attribute("x") + ", " + e.attribute("y") +
                  ") is no usable number");
        return;
    }
    stillBody(*clip);
    clip->setX(x);
    clip->setY(y);
    // Each axis is judged alone: width "60" with height "0" gives a clip 60 wide at the height of
    // its art. The size comes before the rotation because the width of a turned clip is that of
    // its bounding box.
    for (const char* axis : {"width", "height"}) {
        double v = LevelValue::attribute(e, axis);
        if (!usableSize(v)) {
            rt::trace("editor: the body " + name + " keeps the size of its art: its " + axis + " \"" + e.attribute(axis) +
                      "\" is no usable size");
            continue;
        }
        if (axis[0] == 'w') clip->setWidth(v);
        else clip->setHeight(v);
    }
    clip->setRotation(0);
    for (const char* value : BodyValue::kNames) clip->setProperty(value, 0.0);
    if (e.hasAttribute("rotation")) {
        double r = LevelValue::attribute(e, "rotation");
        if (std::isfinite(r)) clip->setRotation(r);
        else rt::trace("editor: the body " + name + " is not turned: its rotation \"" + e.attribute("rotation") + "\" is no number");
    }
    // Values above 0 replace the number 0 set above with their text: "0.3" is stored as "0.3",
    // while "0", "-1", a missing attribute or a text that is no number leaves the number.
    for (const char* value : {"mirrorShape", "strength", "density", "friction", "restitution"})
        if (LevelValue::attribute(e, value) > 0) clip->setProperty(value, e.attribute(value));
    // Here an explicit 0 keeps the number 0. A missing attribute is stored as empty text, which
    // keeps it distinct from "0", and "0.5" is stored as that text.
    for (const char* value : {"a_damp", "l_damp"})
        if (!e.hasAttribute(value) || !(LevelValue::attribute(e, value) == 0)) clip->setProperty(value, e.attribute(value));
    // Text here means that the loop above accepted a value over 0. A mirrorShape of "1" turns a
    // horizontal scale of 0.5 into -0.5, while the default number 0 flips nothing.
    if (clip->hasProperty("mirrorShape") && std::holds_alternative<std::string>(clip->property("mirrorShape")))
        clip->setScaleX(-clip->scaleX());
    clip->setCacheAsBitmap(true);
    bodyLayer->addChild(clip);
}

double ClassDoLevel::getNumLevel(const rt::XmlDocument& document) {
    rt::XmlElement jopa = document.root().firstChild("jopa");
    // An absent `jopa` also gives 0, so the number alone cannot tell a document without a level
    // from level 0.
    if (!jopa) return 0;
    return LevelValue::attribute(jopa, "numberLevel");
}

std::optional<std::string> ClassDoLevel::getNameLevel(const rt::XmlDocument& document) {
    rt::XmlElement jopa = document.root().firstChild("jopa");
    if (!jopa) return std::nullopt;
    return jopa.attribute("nameLevel");
}

std::optional<std::string> ClassDoLevel::getNickLevel(const rt::XmlDocument& document) {
    rt::XmlElement jopa = document.root().firstChild("jopa");
    if (!jopa) return std::nullopt;
    return jopa.attribute("nickLevel");
}

rt::XmlDocument ClassDoLevel::setLevelNameInStr(rt::XmlDocument document, const std::string& name) {
    // Changes the first `jopa`, the one getNameLevel() reads; further levels in the document keep
    // their names.
    document.root().firstChild("jopa").setAttribute("nameLevel", name);
    return document;
}

rt::XmlDocument ClassDoLevel::setNickNameInStr(rt::XmlDocument document, const std::string& nick) {
    document.root().firstChild("jopa").setAttribute("nickLevel", nick);
    return document;
}

void ClassDoLevel::destroy() {
    // Only this converter's reference goes: a clip that the canvas still holds lives on.
    // getStrLevel() gives nothing until the next read.
    levelClip_.reset();
    bodyLayer_.reset();
    fonLayer_.reset();
    document_.reset();
}
