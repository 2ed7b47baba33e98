/*
 * Wraps one shared symbol definition and makes instances or pixel copies from it; the predicates
 * test symbol_ before reading its kind, so the methods that ask them first never dereference a
 * null symbol.
 */
#include "runtime/art/ArtClass.h"

#include "runtime/art/ArtBuilder.h"
#include "runtime/art/SymbolDef.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"

namespace rt {
namespace {
// name() and soundRecipe() return references, so their empty answer must outlive the call.
const std::string kEmpty;
}

const std::string& ArtClass::name() const { return symbol_ ? symbol_->name : kEmpty; }
bool ArtClass::isClip() const { return symbol_ && symbol_->kind == SymbolDef::Kind::Clip; }
bool ArtClass::isButton() const { return symbol_ && symbol_->kind == SymbolDef::Kind::Button; }
bool ArtClass::isBitmap() const { return symbol_ && symbol_->kind == SymbolDef::Kind::Bitmap; }
bool ArtClass::isSound() const { return symbol_ && symbol_->kind == SymbolDef::Kind::Sound; }
const std::string& ArtClass::soundRecipe() const { return isSound() ? symbol_->soundRecipe : kEmpty; }

std::shared_ptr<DisplayObject> ArtClass::create() const { return ArtBuilder::create(symbol_); }

std::shared_ptr<MovieClip> ArtClass::createClip() const {
    if (!isClip()) return nullptr;
    return std::dynamic_pointer_cast<MovieClip>(create());
}

std::shared_ptr<BitmapData> ArtClass::createBitmapData() const {
    if (!isBitmap()) return nullptr;
    // sharedPixels() hands out one bitmap for all users; the clone keeps one caller's edits from
    // the others.
    return ArtBuilder::sharedPixels(*symbol_)->clone();
}

}  // namespace rt
