/*
 * Turns a clip element into a ClipDef in two passes. The first reads layers, placements, labels
 * and scripts and finds the highest frame in use; the second, once the frame count is fixed,
 * expands each layer's keys into one slot per frame and checks the scripts' jumps. readKeys
 * settles which keys continue an instance and what they inherit, and expand relies on that to join
 * keys into runs and interpolate tweens. Faults inside a layer travel up as ArtError and gain the
 * layer's name or number on the way.
 */
#include "runtime/art/TimelineParser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtXml.h"
#include "runtime/art/ContentParser.h"
#include "runtime/art/FrameScript.h"

namespace rt {
namespace {

// Bounds both a clip's length and a single frame number. Each layer allocates one slot per frame,
// so this also limits the size of its table.
constexpr int kMaxFrames = 100000;

// One key as read, before expansion. An empty key stands for a gap: it ends the instance before it
// and leaves its frames without a run. The run index stays -1 until expand assigns it.
struct Key {
    pugi::xml_node node;
    int frame = 1;
    bool empty = true;
    bool continues = false;  // same instance as the key before
    bool tween = false;
    double ease = 0;
    Content content;
    double offsetX = 0, offsetY = 0;  // of inline content within the key's placement
    std::string name;
    InstanceProps props;
    int run = -1;
};

std::string frameText(const pugi::xml_node& n) { return "frame " + ArtXml::text(n, "frame"); }

int frameOf(const pugi::xml_node& n) {
    if (!ArtXml::has(n, "frame")) throw ArtError(ArtXml::describe(n) + ": attribute 'frame' is required");
    int f = ArtXml::integer(n, "frame", 1);
    if (f < 1 || f > kMaxFrames) throw ArtError(ArtXml::describe(n) + ": frame must be 1 to " + std::to_string(kMaxFrames));
    return f;
}

// Compares linkage names because the symbols are not linked yet at this stage. Shapes and texts do
// not match here, so inline content carries on only through an explicit continue.
bool sameSymbol(const Content& a, const Content& b) {
    return a.kind == Content::Kind::Symbol && b.kind == Content::Kind::Symbol && a.symbolName == b.symbolName;
}

// Resolves each key against the one before it, so that a non-empty key leaves here with its full
// content and properties.
std::vector<Key> readKeys(const pugi::xml_node& layer) {
    std::vector<Key> keys;
    for (auto n : layer.children()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) != "key") throw ArtError(ArtXml::describe(n) + ": a layer holds only <key> elements");
        ArtXml::checkAttributes(n, {"frame", "name", "use", "continue", "tween", "ease", "x", "y", "rotation", "scaleX", "scaleY", "alpha", "visible"});
        Key k;
        k.node = n;
        k.frame = frameOf(n);
        // Strictly increasing frames give each key at least one frame of its own and keep the
        // tween divisor in expand above zero.
        if (!keys.empty() && k.frame <= keys.back().frame)
            throw ArtError(ArtXml::describe(n) + ": keys of a layer must be in increasing frame order");
        try {
            bool hasContent = ContentParser::keyContent(n, k.content, k.offsetX, k.offsetY);
            k.continues = ArtXml::boolean(n, "continue", false);
            k.tween = ArtXml::boolean(n, "tween", false);
            k.ease = ArtXml::number(n, "ease", 0);
            if (k.ease < -1 || k.ease > 1) throw ArtError("ease is a number from -1 to 1");
            k.name = ArtXml::text(n, "name");
            // An empty key counts as no predecessor, so the same symbol placed after a gap starts
            // a new instance. The pointer goes into keys and must not be used after the push_back
            // below, which may move the elements.
            const Key* prev = keys.empty() || keys.back().empty ? nullptr : &keys.back();
            if (k.continues) {
                if (hasContent) throw ArtError("a key with continue=\"1\" keeps the content before it and has none of its own");
                if (!prev) throw ArtError("continue=\"1\" needs an instance on the key before it");
                // A continued key may repeat the name or leave it out, but not change it.
                if (!ArtXml::has(n, "name")) k.name = prev->name;
                if (k.name != prev->name) throw ArtError("a continued instance keeps its name '" + prev->name + "'");
                k.content = prev->content;
                k.offsetX = prev->offsetX;
                k.offsetY = prev->offsetY;
                k.empty = false;
            } else if (hasContent) {
                k.empty = false;
                // The same symbol under a different name starts a new instance.
                k.continues = prev && sameSymbol(prev->content, k.content) && prev->name == k.name;
                // Repeating the same parameters or leaving them out is accepted; the run keeps the
                // content of its first key either way.
                if (k.continues && !k.content.params.empty() && k.content.params != prev->content.params)
                    throw ArtError("this key continues the instance before it, whose parameters were given when it started");
            } else {
                bool placed = false;
                for (const char* a : {"name", "x", "y", "rotation", "scaleX", "scaleY", "alpha", "visible", "tween", "ease"})
                    placed = placed || ArtXml::has(n, a);
                if (placed) throw ArtError("an empty key places nothing: give it 'use', content or continue=\"1\"");
            }
            // Both branches above set continues only when prev exists, so prev can be dereferenced
            // here. A key that gives only x 40 after one with x 10 and alpha 0.5 ends up with x 40
            // and alpha 0.5.
            if (!k.empty) k.props = ContentParser::props(n, k.continues ? prev->props : InstanceProps{});
        } catch (const ArtError& e) {
            throw e.within("key at " + frameText(n));
        }
        keys.push_back(std::move(k));
    }
    return keys;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Writes each key's run index back into keys, where the next key picks it up if it continues.
// Frames before the first key or under an empty key keep the default slot, run -1.
LayerDef expand(std::vector<Key>& keys, int totalFrames, const std::string& layerName) {
    LayerDef layer;
    layer.name = layerName;
    layer.frames.assign(static_cast<std::size_t>(totalFrames), FrameSlot{});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Key& k = keys[i];
        // With keys at 1 and 10 in a clip of 20 frames, the first covers 1 to 9 and the second 10
        // to 20. parse has already refused keys beyond totalFrames, so the slot index stays in
        // range.
        int end = i + 1 < keys.size() ? keys[i + 1].frame - 1 : totalFrames;
        if (k.empty) continue;
        if (k.continues && i > 0 && keys[i - 1].run >= 0) {
            k.run = keys[i - 1].run;
        } else {
            k.run = static_cast<int>(layer.runs.size());
            layer.runs.push_back({k.content, k.name, k.frame, end});
        }
        // Stretches a shared run: if the key at 10 continues the one at 1, a single run from 1 to
        // 20 results.
        layer.runs[static_cast<std::size_t>(k.run)].lastFrame = end;
        const Key* to = nullptr;
        // A tween blends toward the next key's properties, so that key must exist and belong to
        // the same instance.
        if (k.tween) {
            if (i + 1 >= keys.size()) throw ArtError("key at frame " + std::to_string(k.frame) + ": a tween needs a later key to move to");
            to = &keys[i + 1];
            if (to->empty || !to->continues)
                throw ArtError("key at frame " + std::to_string(k.frame) + ": a tween must end on a key of the same instance (same symbol and name, or continue=\"1\")");
        }
        for (int f = k.frame; f <= end; ++f) {
            FrameSlot& s = layer.frames[static_cast<std::size_t>(f - 1)];
            s.run = k.run;
            s.props = k.props;
            if (to) {
                // From a key at 1 to one at 11, frame 6 gets 5/10 = 0.5 before easing. The
                // fraction stays below 1 because the target key fills its own frame.
                double t = TimelineParser::ease(double(f - k.frame) / double(to->frame - k.frame), k.ease);
                s.props.x = lerp(k.props.x, to->props.x, t);
                s.props.y = lerp(k.props.y, to->props.y, t);
                // Angles blend as plain numbers, not by the shorter way round: 350 to 10 passes
                // 180 halfway. The visible flag is not blended and holds this key's value until
                // the next key.
                s.props.rotation = lerp(k.props.rotation, to->props.rotation, t);
                s.props.scaleX = lerp(k.props.scaleX, to->props.scaleX, t);
                s.props.scaleY = lerp(k.props.scaleY, to->props.scaleY, t);
                s.props.alpha = lerp(k.props.alpha, to->props.alpha, t);
            }
            if (k.offsetX != 0 || k.offsetY != 0) {
                // The content's offset turns and scales with the key's placement.
                double r = s.props.rotation * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
                // Applied after the blend and to the slot only, so k.props stays free of the
                // offset and it counts once per frame. At 90 degrees and scale 1, an offset of
                // (10, 0) adds 0 to x and 10 to y.
                s.props.x += cs * s.props.scaleX * k.offsetX - sn * s.props.scaleY * k.offsetY;
                s.props.y += sn * s.props.scaleX * k.offsetX + cs * s.props.scaleY * k.offsetY;
            }
        }
    }
    return layer;
}

// A static placement shown on every frame: a layer of its own with one key at frame 1.
LayerDef staticLayer(const Placement& p, int totalFrames) {
    LayerDef layer;
    layer.runs.push_back({p.content, p.name, 1, totalFrames});
    layer.frames.assign(static_cast<std::size_t>(totalFrames), FrameSlot{0, p.props});
    return layer;
}

}  // namespace

// Both ends stay fixed: t = 0 gives 0 and t = 1 gives 1. Halfway, e = -1 gives 0.25 and e = 1
// gives 0.75. With e from -1 to 1, as readKeys demands, the result does not run backwards.
double TimelineParser::ease(double t, double e) { return t + e * t * (1 - t); }

ClipDef TimelineParser::parse(const pugi::xml_node& clip) {
    ClipDef def;
    def.baseClass = ArtXml::text(clip, "base");
    // Here 0 stands for a missing attribute; a written 0 is refused below.
    int total = ArtXml::integer(clip, "frames", 0);
    if (ArtXml::has(clip, "frames") && (total < 1 || total > kMaxFrames))
        throw ArtError("frames must be 1 to " + std::to_string(kMaxFrames));

    // First pass: read everything, so the frame count is known before expanding.
    struct Item {
        enum { Layer, Static } kind;
        std::vector<Key> keys;
        std::string name;
        Placement placement;
    };
    // Layers and static placements share one list so that document order becomes the stacking
    // order, bottom first.
    std::vector<Item> items;
    std::vector<std::pair<pugi::xml_node, std::string>> scripts;
    // Starts at 1, so a clip without keys, labels or scripts still has one frame.
    int lastUsed = 1;
    int layerNumber = 0;
    for (auto n : clip.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string kind = n.name();
        if (kind == "layer") {
            ++layerNumber;
            ArtXml::checkAttributes(n, {"name"});
            Item it{Item::Layer, {}, ArtXml::text(n, "name"), {}};
            try {
                it.keys = readKeys(n);
            } catch (const ArtError& e) {
                throw e.within(it.name.empty() ? "layer " + std::to_string(layerNumber) : "layer '" + it.name + "'");
            }
            for (auto& k : it.keys) lastUsed = std::max(lastUsed, k.frame);
            items.push_back(std::move(it));
        } else if (ContentParser::isPlacement(n)) {
            items.push_back({Item::Static, {}, "", ContentParser::placement(n)});
        } else if (kind == "label") {
            ArtXml::checkAttributes(n, {"frame", "name"});
            LabelDef l{ArtXml::required(n, "name"), frameOf(n)};
            lastUsed = std::max(lastUsed, l.frame);
            def.labels.push_back(std::move(l));
        } else if (kind == "script") {
            ArtXml::checkAttributes(n, {"frame"});
            lastUsed = std::max(lastUsed, frameOf(n));
            // Scripts wait for the second pass because a jump may name a label that comes later in
            // the document.
            scripts.emplace_back(n, n.child_value());
        } else {
            throw ArtError(ArtXml::describe(n) + ": a clip holds <layer>, <label>, <script>, <place>, <shape> and <text>");
        }
    }
    // Without a frames attribute, a last key at 12 and a label at 20 give 20 frames; with frames
    // set to 15 the same clip is refused.
    if (total == 0) total = lastUsed;
    if (lastUsed > total) throw ArtError("something is placed at frame " + std::to_string(lastUsed) + " of a clip with " + std::to_string(total) + " frames");
    def.totalFrames = total;

    // Counts afresh so that an unnamed layer has the same number in errors from either pass.
    layerNumber = 0;
    for (auto& it : items) {
        if (it.kind == Item::Static) {
            def.layers.push_back(staticLayer(it.placement, total));
            continue;
        }
        ++layerNumber;
        try {
            def.layers.push_back(expand(it.keys, total, it.name));
        } catch (const ArtError& e) {
            throw e.within(it.name.empty() ? "layer " + std::to_string(layerNumber) : "layer '" + it.name + "'");
        }
    }
    std::stable_sort(def.labels.begin(), def.labels.end(), [](const LabelDef& a, const LabelDef& b) { return a.frame < b.frame; });

    for (auto& [node, text] : scripts) {
        ScriptDef s;
        s.frame = frameOf(node);
        try {
            s.script = std::make_shared<FrameScript>(text);
        } catch (const std::runtime_error& e) {
            throw ArtError("script at frame " + std::to_string(s.frame) + ": " + e.what());
        }
        // A jump with a label is matched against the clip's labels; one without is checked as a
        // frame number against the final count.
        for (const auto& g : s.script->ownGotos()) {
            std::string at = "script at frame " + std::to_string(s.frame) + ": line " + std::to_string(g.line) + ", column " + std::to_string(g.column) + ": ";
            if (!g.label.empty()) {
                bool found = std::any_of(def.labels.begin(), def.labels.end(), [&](const LabelDef& l) { return l.name == g.label; });
                if (!found) throw ArtError(at + "no frame is labelled '" + g.label + "'");
            } else if (g.frame < 1 || g.frame > total) {
                throw ArtError(at + "frame " + std::to_string(g.frame) + " is outside 1 to " + std::to_string(total));
            }
        }
        def.scripts.push_back(std::move(s));
    }
    // Sorting after the loop means that script faults are reported in document order.
    std::stable_sort(def.scripts.begin(), def.scripts.end(), [](const ScriptDef& a, const ScriptDef& b) { return a.frame < b.frame; });
    return def;
}

}  // namespace rt
