#pragma once
// Spare textures for the raster cache, kept by size class and handed out again instead of being
// destroyed and created anew: on the software renderer every texture destroyed walks a list of all
// textures ever drawn to the target, which grows with the cache.
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class TexturePool {
public:
    // Spare textures beyond this many bytes are destroyed.
    static constexpr std::size_t kMaxSpareBytes = 16u << 20;

    explicit TexturePool(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // The size class holding w by h pixels.
    static int classOf(int n);
    // A streaming-free static ARGB8888 texture of at least w by h (its size in texW, texH), or nullptr.
    SDL_Texture* acquire(int w, int h, int& texW, int& texH);
    // Takes a texture back (made by acquire, of size texW by texH).
    void release(SDL_Texture* texture, int texW, int texH);
    void clear();
    std::size_t spareBytes() const { return spareBytes_; }

private:
    SDL_Renderer* renderer_;
    std::map<std::pair<int, int>, std::vector<SDL_Texture*>> spare_;
    std::size_t spareBytes_ = 0;
};

}  // namespace rt
