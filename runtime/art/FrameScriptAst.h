#pragma once
// The parsed form of a frame script: statements and expressions over one clip (see FrameScript.h).
#include <memory>
#include <string>
#include <vector>

namespace rt::script {

// Clip properties a script may read; the first seven may also be set.
enum class Prop {
    Variable,  // not a property: a per-instance numeric variable
    X, Y, Rotation, Alpha, Visible, ScaleX, ScaleY,
    CurrentFrame, TotalFrames, CurrentLabel, CurrentFrameLabel, IsPlaying,
};

enum class Fn { Stop, Play, GotoAndPlay, GotoAndStop, NextFrame, PrevFrame, Hook };

enum class Op { Add, Sub, Mul, Div, Mod, Less, LessEq, Greater, GreaterEq, Equal, NotEqual, And, Or, Neg, Not };

enum class AssignOp { Set, Add, Sub, Mul, Div };

struct Expr {
    enum class Kind { Number, Text, Ref, Call, Unary, Binary, Assign, IncDec };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;
    // Ref, Call, Assign, IncDec: the clip reached from the script's own clip by path
    // ("this", "parent" or a child's instance name, in order), and the member used there.
    std::vector<std::string> path;
    std::string name;
    Prop prop = Prop::Variable;
    Fn fn = Fn::Stop;
    std::vector<std::unique_ptr<Expr>> args;
    Op op = Op::Add;
    AssignOp assign = AssignOp::Set;
    bool prefix = false;  // IncDec: ++x yields the new value, x++ the old one
    double delta = 1;     // IncDec: +1 or -1
    std::unique_ptr<Expr> lhs, rhs;  // Unary uses lhs; Assign assigns rhs
    int line = 1, column = 1;
};

struct Stmt {
    enum class Kind { Expr, If, Block };
    Kind kind = Kind::Expr;
    std::unique_ptr<Expr> expr;  // Expr; If: the condition
    std::unique_ptr<Stmt> thenStmt, elseStmt;
    std::vector<std::unique_ptr<Stmt>> body;  // Block
};

}  // namespace rt::script
