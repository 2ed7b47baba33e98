#pragma once
// The system clipboard's text, over SDL. Without a video subsystem (headless runs, tests) the
// text is kept in this process only, so copy and paste still work inside the game.
#include <string>

namespace rt {

class Clipboard {
public:
    static std::string text();
    static void setText(const std::string& text);
    static bool hasText();
};

}  // namespace rt
