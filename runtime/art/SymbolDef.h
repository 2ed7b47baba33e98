#pragma once
// A symbol of an art library as the loader leaves it: immutable, shared by every instance made
// from it. Clips keep their timeline expanded per frame (tweens already interpolated), so moving
// to any frame is a table lookup. The text format is described in art/FORMAT.md.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Graphics.h"

namespace rt {

class FrameScript;
class BitmapData;
struct SymbolDef;

// Where an instance stands and how it looks on one frame.
struct InstanceProps {
    double x = 0, y = 0;
    double rotation = 0;
    double scaleX = 1, scaleY = 1;
    double alpha = 1;
    bool visible = true;
    bool operator==(const InstanceProps&) const = default;
};

// A text box placed by the art.
struct TextDef {
    enum class Kind { Static, Dynamic, Input };
    enum class Align { Left, Center, Right };
    Kind kind = Kind::Dynamic;
    std::string text;
    double width = 100, height = 20;
    std::string font;  // "" keeps the runtime's default font
    double size = 12;
    std::uint32_t color = 0x000000;
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    bool multiline = false;
    bool wordWrap = false;
    bool selectable = false;
};

// A parameter the art gives one instance of a symbol (a control's label, range or step): a text
// that the instance finds in its property bag, under the parameter's name, before it starts.
struct InstanceParam {
    std::string name;
    std::string value;
    bool operator==(const InstanceParam&) const = default;
};

// What one instance shows: another symbol, an inline vector shape or an inline text.
struct Content {
    enum class Kind { Symbol, Shape, Text };
    Kind kind = Kind::Shape;
    std::shared_ptr<const SymbolDef> symbol;   // Symbol
    std::string symbolName;                    // Symbol: the linkage name as written
    std::vector<InstanceParam> params;         // Symbol: the instance's parameters, in document order
    std::shared_ptr<const GraphicsData> shape;  // Shape
    std::shared_ptr<const TextDef> text;        // Text
};

// One instance of a static child list (button states, bitmap content, one-frame shorthands).
struct Placement {
    Content content;
    std::string name;
    InstanceProps props;
};

// One timeline instance: it lives on consecutive frames of one layer and keeps its identity there.
struct InstanceRun {
    Content content;
    std::string name;
    int firstFrame = 1, lastFrame = 1;
};

// A layer's state on one frame: which run (if any) is shown, and with what properties.
struct FrameSlot {
    int run = -1;  // index into LayerDef::runs, -1 when the layer is empty on this frame
    InstanceProps props;
};

struct LayerDef {
    std::string name;
    std::vector<InstanceRun> runs;
    std::vector<FrameSlot> frames;  // one per frame of the clip, index 0 = frame 1
};

struct LabelDef {
    std::string name;
    int frame = 1;
};

struct ScriptDef {
    int frame = 1;
    std::shared_ptr<const FrameScript> script;
};

struct ClipDef {
    int totalFrames = 1;
    std::vector<LayerDef> layers;  // bottom first
    std::vector<LabelDef> labels;  // sorted by frame, document order within a frame
    std::vector<ScriptDef> scripts;  // sorted by frame, document order within a frame
    std::string baseClass;          // C++ class (from the class registry) that instances are made of
};

struct ButtonDef {
    enum State { Up, Over, Down, Hit, StateCount };
    std::vector<Placement> states[StateCount];
    bool hasState[StateCount] = {false, false, false, false};
};

struct BitmapDef {
    int width = 1, height = 1;
    bool transparent = true;
    std::uint32_t background = 0x00000000;  // ARGB painted first
    // Procedural grain over the background: each pixel is lightened or darkened by up to
    // noise (0..1) of full scale, from a fixed seed, so the look is the same on every run.
    double noise = 0;
    std::uint32_t noiseSeed = 1;
    std::vector<Placement> content;  // vector content drawn over the background
    mutable std::shared_ptr<BitmapData> pixels;  // drawn on first use, then shared
};

struct SymbolDef {
    enum class Kind { Clip, Button, Bitmap, Sound };
    Kind kind = Kind::Clip;
    std::string name;     // linkage name
    std::string library;  // name of the library that defines it
    ClipDef clip;
    ButtonDef button;
    BitmapDef bitmap;
    std::string soundRecipe;
};

}  // namespace rt
