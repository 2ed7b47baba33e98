/*
 * Reads and writes go to SDL's clipboard while its video subsystem is up, and to a string in this
 * process otherwise.
 */
#include "runtime/services/Clipboard.h"

#include <SDL.h>

namespace rt {
namespace {

std::string& localCopy() {
    static std::string text;
    return text;
}

bool systemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string Clipboard::text() {
    if (systemClipboard()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // SDL allocated the text, so it is copied first and then freed with SDL's own function.
        SDL_free(t);
        return out;
    }
    return localCopy();
}

void Clipboard::setText(const std::string& text) {
    // Kept even when SDL takes the text too, so it can still be read after video shuts down.
    localCopy() = text;
    if (systemClipboard()) SDL_SetClipboardText(text.c_str());
}

bool Clipboard::hasText() { return !text().empty(); }

}  // namespace rt
