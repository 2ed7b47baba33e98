#pragma once
// Rasterised looks kept as textures, with least-recently-used eviction under a byte budget.
//
// A key names one look: what was rasterised (a vector data block, a text field, a bitmap, a
// filtered or masked group), the version of it that was drawn, and the raster scale. Entries also
// remember their subject's lifetime, so a key whose address now belongs to a new object misses.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/geom/Matrix.h"

struct SDL_Texture;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class BitmapData;

struct RasterKey {
    enum class Kind : std::uint8_t { Graphics, Text, Bitmap, Group };
    Kind kind = Kind::Graphics;
    const void* subject = nullptr;
    std::uint64_t version = 0;
    std::int32_t bucket = 0;     // raster scale step
    std::uint64_t extra = 0;     // a group's signature
    bool operator==(const RasterKey&) const = default;
};

struct RasterKeyHash {
    std::size_t operator()(const RasterKey& k) const;
};

// The looks of one subject and version at all their scales and placements.
struct RasterFamily {
    RasterKey::Kind kind;
    const void* subject;
    std::uint64_t version;
    bool operator==(const RasterFamily&) const = default;
};

struct RasterFamilyHash {
    std::size_t operator()(const RasterFamily& f) const;
};

// One cached raster, held as an SDL texture or as a cairo image, whichever the compositor uses.
struct RasterEntry {
    SDL_Texture* texture = nullptr;
    cairo_surface_t* image = nullptr;  // premultiplied ARGB32
    int width = 0, height = 0;         // of the raster, in the texture's top-left corner
    int texWidth = 0, texHeight = 0;   // of the texture
    // Raster pixel (0,0) sits at (originX, originY) of the raster space, the image of the
    // subject's local space under `linear`.
    double originX = 0, originY = 0;
    Matrix linear;
    // Every pixel has full alpha.
    bool opaque = false;
    // The subject's lifetime; not checked when the subject is not held by a shared_ptr.
    std::weak_ptr<const void> owner;
    bool tracksOwner = false;
    // Bitmaps a vector look painted from (bitmap fills) and their versions then.
    std::vector<std::pair<std::weak_ptr<const BitmapData>, std::uint64_t>> bitmaps;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    // Names this raster for as long as the program runs (set by the renderer), so two frames'
    // draws can be compared without holding the entries.
    std::uint64_t serial = 0;
};

class RasterCache {
public:
    // Entries not used for this many frames are dropped even under the budget.
    static constexpr std::uint64_t kIdleFrames = 600;

    // What happens to the texture or image of an entry that leaves (by default it is destroyed).
    using Release = std::function<void(RasterEntry& entry)>;

    explicit RasterCache(std::size_t budgetBytes = 64u << 20, Release release = {});
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // The live entry for the key, marked as used in `frame`; nullptr on a miss (a stale entry is dropped).
    RasterEntry* find(const RasterKey& key, std::uint64_t frame);
    // Takes the texture over; replaces an entry of the same key. With pruneFamily, the entries of
    // the same family used neither in this frame nor in the previous one leave: a turning object
    // keeps only its latest placements.
    RasterEntry& insert(const RasterKey& key, RasterEntry entry, std::uint64_t frame, bool pruneFamily = false);
    // Evicts the least recently used entries beyond the budget, and idle ones; never one used in `frame`.
    void trim(std::uint64_t frame);
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return map_.size(); }
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t b) { budget_ = b; }

private:
    using Item = std::pair<RasterKey, RasterEntry>;
    using List = std::list<Item>;
    void erase(List::iterator it);

    List lru_;  // most recent first
    std::unordered_map<RasterKey, List::iterator, RasterKeyHash> map_;
    std::unordered_map<RasterFamily, std::vector<List::iterator>, RasterFamilyHash> families_;
    Release release_;
    std::size_t bytes_ = 0;
    std::size_t budget_;
};

}  // namespace rt
