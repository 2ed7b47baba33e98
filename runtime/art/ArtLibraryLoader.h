#pragma once
// The shared machinery of the asset holders: one embedded art library, loaded on request and
// handed out by linkage name.
//
// init() returns at once; the library is read on a later frame (through the main queue) and
// Event::INIT ("init") is then dispatched on the loader, so a listener added after init() still
// hears it. Until then, and after destroy(), getAssetClass gives nothing. A library that cannot be
// read is reported with a developer trace; the loader then never completes and failed() is true.
#include <memory>
#include <string>

#include "runtime/art/ArtClass.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class ArtLibrary;

class ArtLibraryLoader : public EventDispatcher {
public:
    // file: the embedded name ("art/game.xml"); kindWord: the word of the missing-name trace
    // ("class", or "sound" for the sound library).
    explicit ArtLibraryLoader(std::string file, std::string kindWord = "class");
    ~ArtLibraryLoader() override;

    void init();
    // The class of that exact linkage name. A name the library lacks gives nothing and the trace
    // "*Error*: There is no definition of <kindWord> '<name>'".
    ArtClass getAssetClass(const std::string& name) const;

    bool ready() const { return library_ != nullptr; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    const std::shared_ptr<const ArtLibrary>& library() const { return library_; }

protected:
    // Drops the library: afterwards nothing is found (the preload holder's hand-over).
    void destroy();

private:
    void complete();

    std::string file_;
    std::string kindWord_;
    std::shared_ptr<const ArtLibrary> library_;
    bool started_ = false;
    bool destroyed_ = false;
    bool failed_ = false;
    std::string error_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
