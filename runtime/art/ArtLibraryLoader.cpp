/*
 * Loads one embedded library in a task on the main queue, then announces it with Event::INIT.
 * init() posts the task once; complete() sets either library_ or the error, and getAssetClass()
 * reads library_.
 */
#include "runtime/art/ArtLibraryLoader.h"

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"

namespace rt {

ArtLibraryLoader::ArtLibraryLoader(std::string file, std::string kindWord) : file_(std::move(file)), kindWord_(std::move(kindWord)) {}

ArtLibraryLoader::~ArtLibraryLoader() { *alive_ = false; }

void ArtLibraryLoader::init() {
    if (started_) return;
    started_ = true;
    // The task captures a raw this, so it checks this flag before touching the loader.
    std::weak_ptr<bool> alive = alive_;
    MainQueue::post([this, alive] {
        auto a = alive.lock();
        if (a && *a) complete();
    });
}

void ArtLibraryLoader::complete() {
    // destroy() may have run since init(); loading now would bring the library back.
    if (destroyed_) return;
    // Keeps a shared loader alive if a listener drops the last other reference.
    auto keep = weak_from_this().lock();
    try {
        library_ = ArtLibrary::embedded(file_);
    } catch (const ArtError& e) {
        failed_ = true;
        error_ = e.what();
        trace("*Error*: the art library '" + file_ + "' cannot be loaded: " + error_);
        return;
    }
    Event e(Event::INIT);
    dispatchEvent(e);
}

ArtClass ArtLibraryLoader::getAssetClass(const std::string& name) const {
    if (!library_) return {};
    ArtClass c = library_->getClass(name);
    if (!c) trace("*Error*: There is no definition of " + kindWord_ + " '" + name + "'");
    return c;
}

void ArtLibraryLoader::destroy() {
    destroyed_ = true;
    library_.reset();
}

}  // namespace rt
