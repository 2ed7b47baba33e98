#pragma once
// Makes display objects from symbols and from the content a timeline places.
//
// A clip is made of the C++ class its symbol names as base (through the class registry) or of a
// plain MovieClip; the symbol is attached (frame 1 built, each nested clip started once it is in
// place), then the object's onArtReady() runs, then frame 1's scripts: all before create() returns,
// so behaviour bound to nested part clips is in place as soon as the outer clip exists.
#include <memory>

#include "runtime/art/SymbolDef.h"

namespace rt {

class DisplayObject;
class BitmapData;

class ArtBuilder {
public:
    // A finished instance: built and started. nullptr for sounds.
    static std::shared_ptr<DisplayObject> create(const std::shared_ptr<const SymbolDef>& symbol);
    // An instance built but not started: a clip's onArtReady() and frame-1 scripts wait for start(),
    // which its new parent calls once it has named, placed and added it.
    static std::shared_ptr<DisplayObject> build(const std::shared_ptr<const SymbolDef>& symbol);
    // The object for placed content; a symbol's instance gets its parameters as texts in its
    // property bag.
    static std::shared_ptr<DisplayObject> buildContent(const Content& content);
    static void start(DisplayObject& o);
    static void applyProps(DisplayObject& o, const InstanceProps& p);
    // The pixels of a bitmap symbol, drawn once and shared (do not change them; clone to edit).
    static std::shared_ptr<BitmapData> sharedPixels(const SymbolDef& symbol);
};

}  // namespace rt
