/*
 * Holds the rasters in one list ordered by last use, with two hash indexes, by key and by family,
 * that store iterators into it. find() moves a hit to the front, insert() adds there and trim()
 * evicts from the back. Removal goes through erase(), which keeps both indexes and the byte count
 * in step with the list. The indexes rely on std::list iterators staying valid while other nodes
 * come, go or move.
 */
#include "runtime/render/RasterCache.h"

#include <SDL.h>
#include <cairo.h>

#include "runtime/display/BitmapData.h"

namespace rt {

namespace {
// Scrambles v first, because addresses and small versions differ in only a few bits, then folds it
// in so that field order matters.
std::size_t mix(std::size_t h, std::uint64_t v) {
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return h ^ (std::size_t(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}
}  // namespace

std::size_t RasterKeyHash::operator()(const RasterKey& k) const {
    std::size_t h = std::size_t(k.kind);
    h = mix(h, reinterpret_cast<std::uintptr_t>(k.subject));
    h = mix(h, k.version);
    // The bucket can be negative; going through 32 bits turns -1 into 0xFFFFFFFF without sign
    // extension.
    h = mix(h, std::uint64_t(std::uint32_t(k.bucket)));
    return mix(h, k.extra);
}

namespace {
RasterFamily familyOf(const RasterKey& k) { return {k.kind, k.subject, k.version}; }
}  // namespace

std::size_t RasterFamilyHash::operator()(const RasterFamily& f) const {
    std::size_t h = std::size_t(f.kind);
    h = mix(h, reinterpret_cast<std::uintptr_t>(f.subject));
    return mix(h, f.version);
}

RasterCache::RasterCache(std::size_t budgetBytes, Release release) : release_(std::move(release)), budget_(budgetBytes) {}

// Runs the release hook for each remaining entry, so whatever the hook uses must still be alive
// here.
RasterCache::~RasterCache() { clear(); }

RasterEntry* RasterCache::find(const RasterKey& key, std::uint64_t frame) {
    auto found = map_.find(key);
    if (found == map_.end()) return nullptr;
    auto it = found->second;
    RasterEntry& e = it->second;
    bool stale = e.tracksOwner && e.owner.expired();
    for (const auto& [bitmap, version] : e.bitmaps) {
        auto b = bitmap.lock();
        // A bitmap that is gone makes the entry as stale as one whose pixels changed.
        if (!b || b->version() != version) stale = true;
    }
    if (stale) {
        erase(it);
        return nullptr;
    }
    // Stamping the frame and moving to the front belong together: trim() relies on the list being
    // ordered by lastFrame.
    e.lastFrame = frame;
    lru_.splice(lru_.begin(), lru_, it);
    return &e;
}

RasterEntry& RasterCache::insert(const RasterKey& key, RasterEntry entry, std::uint64_t frame, bool pruneFamily) {
    if (auto found = map_.find(key); found != map_.end()) erase(found->second);
    if (pruneFamily) {
        if (auto fam = families_.find(familyOf(key)); fam != families_.end()) {
            // Collected first, because erase() edits this family's vector and may remove the
            // family itself. In frame 10 an entry last used in 9 stays and one from 8 leaves.
            std::vector<List::iterator> old;
            for (auto it : fam->second)
                if (it->second.lastFrame + 1 < frame) old.push_back(it);
            for (auto it : old) erase(it);
        }
    }
    entry.lastFrame = frame;
    bytes_ += entry.bytes;
    lru_.emplace_front(key, std::move(entry));
    map_[key] = lru_.begin();
    families_[familyOf(key)].push_back(lru_.begin());
    return lru_.front().second;
}

void RasterCache::erase(List::iterator it) {
    RasterEntry& e = it->second;
    if (release_) {
        release_(e);
    } else {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.image) cairo_surface_destroy(e.image);
    }
    // Subtracted after the hook ran, so a hook has to leave e.bytes as it was.
    bytes_ -= e.bytes;
    if (auto fam = families_.find(familyOf(it->first)); fam != families_.end()) {
        auto& members = fam->second;
        for (auto& m : members)
            if (m == it) {
                // Order within a family does not matter, so the last member fills the gap.
                m = members.back();
                members.pop_back();
                break;
            }
        if (members.empty()) families_.erase(fam);
    }
    map_.erase(it->first);
    // Last, since e and the key used above live in this node.
    lru_.erase(it);
}

void RasterCache::trim(std::uint64_t frame) {
    while (!lru_.empty()) {
        auto last = std::prev(lru_.end());
        const RasterEntry& e = last->second;
        if (e.lastFrame == frame) break;  // everything before it was used more recently
        bool overBudget = bytes_ > budget_;
        // In frame 700 an entry last used in 100 stays, as 600 is not above the limit, and one
        // from 99 goes.
        bool idle = frame - e.lastFrame > kIdleFrames;
        if (!overBudget && !idle) break;
        erase(last);
    }
}

void RasterCache::clear() {
    while (!lru_.empty()) erase(std::prev(lru_.end()));
    families_.clear();
}

}  // namespace rt
