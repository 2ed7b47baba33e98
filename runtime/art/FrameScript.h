#pragma once
// A frame script of an art clip: a few statements that run when the clip enters the frame.
//
//   stop(); play(); gotoAndPlay(5); gotoAndStop("label"); nextFrame(); prevFrame();
//   if (counter++ < 3) gotoAndPlay("loop"); else { counter = 0; }
//   rotation += 0.1; x = 3; visible = false; parent.stop(); arm.gotoAndStop(2);
//   hook("name");   // a C++ function registered in FrameHooks
//
// Statements end with ';' (optional before '}' and at the end). Values are numbers (true = 1,
// false = 0) and texts in quotes. Operators: + - * / %, < <= > >= == !=, && || !, = += -= *= /=,
// ++ and -- before or after a name. A name is a clip property (x, y, rotation, alpha, visible,
// scaleX, scaleY; read only: currentFrame, totalFrames, currentLabel, currentFrameLabel, isPlaying)
// or else a per-instance numeric variable, 0 until set. "a.b.name" reaches another clip first:
// "this", "parent" or a child's instance name at each step. Comments: // and /* */.
//
// A fault found while running (a missing child, a call on something that is not a clip) ends the
// script with a developer trace; the clip goes on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/FrameScriptAst.h"

namespace rt {

class MovieClip;

class FrameScript {
public:
    // Throws std::runtime_error("line L, column C: ...") when the text does not parse.
    explicit FrameScript(std::string_view source);
    ~FrameScript();

    const std::string& source() const { return source_; }

    // Runs the script on its clip. `where` names the script in traces ("symbol 'x' frame 3").
    void run(MovieClip& self, const std::string& where) const;

    // The gotos that name a literal frame or label of the script's own clip, for load-time checks.
    struct OwnGoto {
        std::string label;  // "" when a frame number is given
        int frame = 0;
        int line = 1, column = 1;
    };
    std::vector<OwnGoto> ownGotos() const;

private:
    std::string source_;
    std::vector<std::unique_ptr<script::Stmt>> statements_;
};

}  // namespace rt
