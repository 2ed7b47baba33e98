/*
 * Turns an SDL key into the two numbers Runtime hands to the input router on a key press: a key
 * code and a character code. The key code is sought first by position on the keyboard, then by the
 * meaning the layout gives the key. Runtime drops the whole event when that code is 0, so such a
 * key's character is not asked for.
 */
#include "runtime/app/KeyMap.h"

namespace rt {

std::uint32_t desktopKeyCode(SDL_Scancode sc, SDL_Keycode sym) {
    // SDL numbers these scancodes in unbroken runs, so an offset is enough: D is three after A,
    // giving 65 + 3 = 68. Zero follows 9 in SDL but comes before 1 in the key codes, so both zeros
    // are handled apart.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 65 + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 49 + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return 48;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
        case SDL_SCANCODE_KP_0: return 96;
        case SDL_SCANCODE_KP_MULTIPLY: return 106;
        case SDL_SCANCODE_KP_PLUS: return 107;
        case SDL_SCANCODE_KP_MINUS: return 109;
        case SDL_SCANCODE_KP_PERIOD: return 110;
        case SDL_SCANCODE_KP_DIVIDE: return 111;
        // Shares 13 with the main Return key, so the code alone cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER: return 13;
        default: break;
    }
    // Reached only by keys no position matched. Left and right modifiers fold into one code.
    switch (sym) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_RETURN: return 13;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL: case SDLK_RCTRL: return 17;
        case SDLK_LALT: case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_LGUI: case SDLK_RGUI: return 15;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

std::uint32_t keyCharCode(SDL_Keycode sym, bool shift) {
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return 13;
    if (sym == SDLK_BACKSPACE) return 8;
    if (sym == SDLK_TAB) return 9;
    if (sym == SDLK_ESCAPE) return 27;
    if (sym == SDLK_DELETE) return 127;
    // Shift changes letters only: r (114) becomes 82, while 1 stays 49 with Shift held. Arrows,
    // function keys and keypad digits have SDL values far above 126 and end at 0.
    if (sym >= 'a' && sym <= 'z') return shift ? sym - 'a' + 'A' : sym;
    if (sym >= 32 && sym < 127) return sym;
    return 0;
}

}  // namespace rt
