/*
 * Recycles textures by exact size class: acquire() rounds the size up and takes a spare of that
 * class or creates one, and release() puts it back while the byte limit allows.
 */
#include "runtime/render/TexturePool.h"

#include <SDL.h>

namespace rt {

TexturePool::~TexturePool() { clear(); }

// Rounds up in steps of 16, then 64 above 256: 10 gives 16, 100 gives 112, 300 gives 320.
int TexturePool::classOf(int n) {
    if (n <= 16) return 16;
    if (n <= 256) return (n + 15) / 16 * 16;
    return (n + 63) / 64 * 64;
}

SDL_Texture* TexturePool::acquire(int w, int h, int& texW, int& texH) {
    texW = classOf(w);
    texH = classOf(h);
    // A spare still holds its former picture, so the caller must overwrite all of it.
    auto it = spare_.find({texW, texH});
    if (it != spare_.end() && !it->second.empty()) {
        SDL_Texture* t = it->second.back();
        it->second.pop_back();
        spareBytes_ -= std::size_t(texW) * texH * 4;
        return t;
    }
    if (!renderer_) return nullptr;
    return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texW, texH);
}

void TexturePool::release(SDL_Texture* texture, int texW, int texH) {
    if (!texture) return;
    std::size_t bytes = std::size_t(texW) * texH * 4;
    if (spareBytes_ + bytes > kMaxSpareBytes) {
        SDL_DestroyTexture(texture);
        return;
    }
    spare_[{texW, texH}].push_back(texture);
    spareBytes_ += bytes;
}

// Textures still handed out are not in the lists and stay untouched.
void TexturePool::clear() {
    for (auto& [size, list] : spare_)
        for (SDL_Texture* t : list) SDL_DestroyTexture(t);
    spare_.clear();
    spareBytes_ = 0;
}

}  // namespace rt
