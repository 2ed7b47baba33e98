#pragma once
// SDL keys to the desktop key codes of KeyboardEvent.
#include <SDL.h>

#include <cstdint>

namespace rt {

// Letters and digits follow the key's place on the keyboard (so R is 82 under any layout); other
// keys follow their meaning. 0 for keys without a code.
std::uint32_t desktopKeyCode(SDL_Scancode scancode, SDL_Keycode sym);
// The character a key types without composition (charCode of a key event), 0 when none.
std::uint32_t keyCharCode(SDL_Keycode sym, bool shift);

}  // namespace rt
