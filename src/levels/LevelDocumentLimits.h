#pragma once
// What a level document may hold and still be played. Documents come from players (pasted, shared,
// stored, made in the editor), and beyond these figures the game's frame no longer keeps its time
// or its memory (see bench/scale_bench.cpp): a document over a limit is refused whole, with a
// message that names the limit, and never half built. The built-in levels stay far below every
// limit (at most 107 bodies, 7 cores, 693 by 516 px).
#include <string>

namespace rt {
class XmlDocument;
}

class LevelDocumentLimits {
public:
    // Body elements over all the document's levels. Stacked bodies cost about 26 ms a frame at
    // 400 and 150 ms at 800 (this machine, release build).
    static constexpr int kMaxBodies = 500;
    // Letters of a core list (each makes a core when the level starts).
    static constexpr int kMaxCores = 100;
    // Pixels a body may measure across, either way; a picture is drawn at its body's size.
    static constexpr double kMaxSize = 2000;

    // "" when the document may be played; otherwise why not, naming the limit.
    static std::string check(const rt::XmlDocument& document);
};
