#pragma once
// Turns frame-script text into statements. The language is described in FrameScript.h.
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "runtime/art/FrameScriptAst.h"

namespace rt {

class FrameScriptParser {
public:
    // Throws std::runtime_error("line L, column C: <what is wrong>") on the first fault.
    static std::vector<std::unique_ptr<script::Stmt>> parse(std::string_view source);
};

}  // namespace rt
