#pragma once
// What an asset holder hands out for a linkage name: a class whose every create() makes a fresh,
// independent instance. Clips, buttons and bitmaps create display objects; a sound class carries
// its synthesis recipe instead. An empty ArtClass (false in a test) stands for "nothing".
#include <memory>
#include <string>

namespace rt {

struct SymbolDef;
class DisplayObject;
class MovieClip;
class BitmapData;

class ArtClass {
public:
    ArtClass() = default;
    explicit ArtClass(std::shared_ptr<const SymbolDef> symbol) : symbol_(std::move(symbol)) {}

    explicit operator bool() const { return symbol_ != nullptr; }
    const std::string& name() const;

    bool isClip() const;
    bool isButton() const;
    bool isBitmap() const;
    bool isSound() const;
    // The sound's recipe text ("" for other classes).
    const std::string& soundRecipe() const;

    // A new instance: a MovieClip (or the C++ class the symbol names as its base), a SimpleButton,
    // or a Bitmap. nullptr for sounds and empty classes.
    std::shared_ptr<DisplayObject> create() const;
    // create() for clips; nullptr for anything else.
    std::shared_ptr<MovieClip> createClip() const;
    // A bitmap symbol's pixels, a fresh copy each call; nullptr for other classes.
    std::shared_ptr<BitmapData> createBitmapData() const;

    const std::shared_ptr<const SymbolDef>& symbol() const { return symbol_; }

private:
    std::shared_ptr<const SymbolDef> symbol_;
};

}  // namespace rt
