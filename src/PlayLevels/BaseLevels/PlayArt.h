#pragma once
// Where play objects get their art: the game library, the play-field library and the background
// library, by linkage name. A missing name writes the trace
// "*Error*: There is no definition of class '<name>'" and gives nothing.
//
// By default the libraries are the embedded art/game.xml, art/playfield.xml and
// art/background.xml; tests (and the start-up, once it owns the asset holders) may put others in place.
#include <memory>
#include <string>

namespace rt {
class ArtLibrary;
class MovieClip;
}  // namespace rt

class PlayArt {
public:
    enum class Library { Game, PlayField, Background };

    // A new clip of that class, halted nowhere (the caller decides); nullptr when it is missing.
    static std::shared_ptr<rt::MovieClip> copy(Library library, const std::string& name);
    static bool has(Library library, const std::string& name);

    // Replaces a library (nullptr restores the embedded default).
    static void setLibrary(Library library, std::shared_ptr<const rt::ArtLibrary> art);
    static std::shared_ptr<const rt::ArtLibrary> library(Library library);
};
