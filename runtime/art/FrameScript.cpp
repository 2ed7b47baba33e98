/*
 * Walks the parsed tree of a frame script directly and applies its effects to a live clip. The
 * constructor parses the source once; each run then builds a short-lived Runner that takes the
 * statements in order and finds the target of a name anew, by its path, whenever the name is used.
 * Expressions pass on a number or a text, with truth as 1 or 0. A Fault thrown at any depth
 * unwinds to run. A separate recursive scan lists literal gotos without running anything.
 */
#include "runtime/art/FrameScript.h"

#include <cmath>
#include <stdexcept>

#include "runtime/art/FrameHooks.h"
#include "runtime/art/FrameScriptParser.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"

namespace rt {
namespace {

using script::AssignOp;
using script::Expr;
using script::Fn;
using script::Op;
using script::Prop;
using script::Stmt;

// The result of an expression. isText tells which of the two payloads counts; texts and numbers
// are not converted into each other.
struct Value {
    bool isText = false;
    double number = 0;
    std::string text;
    static Value of(double v) { return {false, v, {}}; }
    static Value ofText(std::string s) { return {true, 0, std::move(s)}; }
    // An empty text, 0 and NaN count as false; the text "0" is true.
    bool truthy() const { return isText ? !text.empty() : (number != 0 && !std::isnan(number)); }
};

// A fault while running: ends the script.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Runner {
public:
    Runner(MovieClip& self, const std::string& where) : self_(self), where_(where) {}

    void statement(const Stmt& s) {
        switch (s.kind) {
            case Stmt::Kind::Expr: eval(*s.expr); break;
            case Stmt::Kind::If:
                if (eval(*s.expr).truthy()) statement(*s.thenStmt);
                else if (s.elseStmt) statement(*s.elseStmt);
                break;
            case Stmt::Kind::Block:
                for (auto& b : s.body) statement(*b);
                break;
        }
    }

private:
    // The object a path leads to, kept alive while the caller uses it.
    struct Target {
        DisplayObject* object = nullptr;
        // Shares ownership of the last object reached, because object is a plain pointer. It stays
        // null when the path takes no step away from the script's own clip.
        std::shared_ptr<EventDispatcher> keep;
        MovieClip& clip(const Expr& e) const {
            auto* mc = dynamic_cast<MovieClip*>(object);
            if (!mc) throw Fault("'" + pathText(e) + "' is not a timeline clip");
            return *mc;
        }
    };

    static std::string pathText(const Expr& e) {
        if (e.path.empty()) return "this";
        std::string s;
        for (auto& p : e.path) s += (s.empty() ? "" : ".") + p;
        return s;
    }

    // Starts at the script's own clip and moves one object per step: 'parent.arm.x' goes up to the
    // parent, then down to its child 'arm', and leaves x to the caller. An empty path yields the
    // own clip.
    Target resolve(const Expr& e) {
        Target t{&self_, nullptr};
        for (const auto& step : e.path) {
            if (step == "this") continue;
            if (step == "parent") {
                DisplayObject* p = t.object->parent();
                if (!p) throw Fault("'" + pathText(e) + "': no parent");
                t.object = p;
                t.keep = p->weak_from_this().lock();
                continue;
            }
            auto* c = dynamic_cast<DisplayObjectContainer*>(t.object);
            auto child = c ? c->getChildByName(step) : nullptr;
            if (!child) throw Fault("'" + pathText(e) + "': no child named '" + step + "'");
            t.object = child.get();
            t.keep = child;
        }
        return t;
    }

    // The cases up to ScaleY work on any display object; those from CurrentFrame on need a
    // MovieClip and fault on anything else, variables included.
    Value read(const Target& t, const Expr& e) {
        DisplayObject& o = *t.object;
        switch (e.prop) {
            case Prop::X: return Value::of(o.x());
            case Prop::Y: return Value::of(o.y());
            case Prop::Rotation: return Value::of(o.rotation());
            case Prop::Alpha: return Value::of(o.alpha());
            case Prop::Visible: return Value::of(o.visible() ? 1 : 0);
            case Prop::ScaleX: return Value::of(o.scaleX());
            case Prop::ScaleY: return Value::of(o.scaleY());
            case Prop::CurrentFrame: return Value::of(t.clip(e).currentFrame());
            case Prop::TotalFrames: return Value::of(t.clip(e).totalFrames());
            case Prop::CurrentLabel: return Value::ofText(t.clip(e).currentLabel());
            case Prop::CurrentFrameLabel: return Value::ofText(t.clip(e).currentFrameLabel());
            case Prop::IsPlaying: return Value::of(t.clip(e).isPlaying() ? 1 : 0);
            case Prop::Variable: return Value::of(t.clip(e).variable(e.name));
        }
        return {};
    }

    void write(const Target& t, const Expr& e, double v) {
        DisplayObject& o = *t.object;
        switch (e.prop) {
            case Prop::X: o.setX(v); break;
            case Prop::Y: o.setY(v); break;
            case Prop::Rotation: o.setRotation(v); break;
            case Prop::Alpha: o.setAlpha(v); break;
            case Prop::Visible: o.setVisible(v != 0 && !std::isnan(v)); break;
            case Prop::ScaleX: o.setScaleX(v); break;
            case Prop::ScaleY: o.setScaleY(v); break;
            case Prop::Variable: t.clip(e).setVariable(e.name, v); break;
            // The parser refuses to assign read-only properties, so a parsed script does not get
            // here. A property made writable in its table needs a case above.
            default: throw Fault("'" + e.name + "' can only be read");
        }
    }

    double number(const Expr& e) {
        Value v = eval(e);
        if (v.isText) throw Fault("a number was expected, not the text \"" + v.text + "\"");
        return v.number;
    }

    Value eval(const Expr& e) {
        switch (e.kind) {
            case Expr::Kind::Number: return Value::of(e.number);
            case Expr::Kind::Text: return Value::ofText(e.text);
            case Expr::Kind::Ref: return read(resolve(e), e);
            case Expr::Kind::Call: return call(e);
            case Expr::Kind::Unary: {
                Value v = eval(*e.lhs);
                if (e.op == Op::Not) return Value::of(v.truthy() ? 0 : 1);
                if (v.isText) throw Fault("cannot negate a text");
                return Value::of(-v.number);
            }
            case Expr::Kind::Binary: return binary(e);
            case Expr::Kind::Assign: {
                // The right side runs before the target is found and its old value read. With x at
                // 5, 'x += x++' takes 5, leaves x at 6, then stores 6 + 5 = 11.
                double rhs = number(*e.rhs);
                Target t = resolve(e);
                double v = rhs;
                if (e.assign != AssignOp::Set) {
                    Value old = read(t, e);
                    if (old.isText) throw Fault("'" + e.name + "' is a text");
                    switch (e.assign) {
                        case AssignOp::Add: v = old.number + rhs; break;
                        case AssignOp::Sub: v = old.number - rhs; break;
                        case AssignOp::Mul: v = old.number * rhs; break;
                        case AssignOp::Div: v = old.number / rhs; break;
                        case AssignOp::Set: break;
                    }
                }
                write(t, e, v);
                return Value::of(v);
            }
            case Expr::Kind::IncDec: {
                Target t = resolve(e);
                Value old = read(t, e);
                if (old.isText) throw Fault("'" + e.name + "' is a text");
                // With counter at 0, 'counter++ < 3' stores 1 but compares 0, so the test holds
                // for 0, 1 and 2 and fails on the fourth run, which leaves counter at 4.
                double v = old.number + e.delta;
                write(t, e, v);
                return Value::of(e.prefix ? v : old.number);
            }
        }
        return {};
    }

    Value binary(const Expr& e) {
        // And and Or must come before both sides are evaluated below: 'a && b++' leaves b alone
        // while a is 0. The result is 1 or 0, not one of the operands.
        if (e.op == Op::And) return Value::of(eval(*e.lhs).truthy() && eval(*e.rhs).truthy() ? 1 : 0);
        if (e.op == Op::Or) return Value::of(eval(*e.lhs).truthy() || eval(*e.rhs).truthy() ? 1 : 0);
        Value a = eval(*e.lhs);
        Value b = eval(*e.rhs);
        if (e.op == Op::Equal || e.op == Op::NotEqual) {
            // A text and a number are never equal, and comparing them is no fault: "1" == 1 gives
            // 0 and "1" != 1 gives 1.
            bool same = a.isText == b.isText && (a.isText ? a.text == b.text : a.number == b.number);
            return Value::of((e.op == Op::Equal) == same ? 1 : 0);
        }
        if (a.isText || b.isText) {
            if (e.op == Op::Add && a.isText && b.isText) return Value::ofText(a.text + b.text);
            throw Fault("texts can only be compared with == and != (or joined with +)");
        }
        double x = a.number, y = b.number;
        switch (e.op) {
            case Op::Add: return Value::of(x + y);
            case Op::Sub: return Value::of(x - y);
            case Op::Mul: return Value::of(x * y);
            case Op::Div: return Value::of(x / y);
            // fmod keeps the sign of the left side and accepts fractions: -7 % 3 is -1 and 5.5 % 2
            // is 1.5.
            case Op::Mod: return Value::of(std::fmod(x, y));
            case Op::Less: return Value::of(x < y);
            case Op::LessEq: return Value::of(x <= y);
            case Op::Greater: return Value::of(x > y);
            case Op::GreaterEq: return Value::of(x >= y);
            default: return {};
        }
    }

    Value call(const Expr& e) {
        std::vector<Value> args;
        for (auto& a : e.args) args.push_back(eval(*a));
        Target t = resolve(e);
        MovieClip& mc = t.clip(e);
        // A text picks the overload by label, a number the one by frame, losing its fraction (2.7
        // becomes 2). args[0] exists because the parser checks the argument count.
        auto frameArg = [&](auto byNumber, auto byLabel) {
            const Value& v = args[0];
            if (v.isText) byLabel(v.text);
            else byNumber(static_cast<int>(v.number));
        };
        switch (e.fn) {
            case Fn::Stop: mc.stop(); break;
            case Fn::Play: mc.play(); break;
            case Fn::NextFrame: mc.nextFrame(); break;
            case Fn::PrevFrame: mc.prevFrame(); break;
            case Fn::GotoAndPlay:
                frameArg([&](int f) { mc.gotoAndPlay(f); }, [&](const std::string& l) { mc.gotoAndPlay(l); });
                break;
            case Fn::GotoAndStop:
                frameArg([&](int f) { mc.gotoAndStop(f); }, [&](const std::string& l) { mc.gotoAndStop(l); });
                break;
            case Fn::Hook:
                // The parser accepts only a text literal here, so its text is used directly. An
                // unknown hook is no fault: the script goes on.
                if (!FrameHooks::call(args[0].text, mc)) trace("Frame script of " + where_ + ": no hook named '" + args[0].text + "'");
                break;
        }
        // Inside an expression a call counts as 0, so 'if (stop())' stops the clip and then takes
        // the else branch.
        return Value::of(0);
    }

    MovieClip& self_;
    const std::string& where_;
};

void collectGotos(const Stmt& s, std::vector<FrameScript::OwnGoto>& out);

// Visits both branches of an if, whatever the condition. Only literal targets on the own clip
// count: 'this.gotoAndStop(5)' is listed, while 'parent.gotoAndStop(5)' and 'gotoAndStop(n + 1)'
// are not, as their clip or frame is known only at run time.
void collectGotos(const Expr& e, std::vector<FrameScript::OwnGoto>& out) {
    bool own = e.path.empty() || (e.path.size() == 1 && e.path[0] == "this");
    if (e.kind == Expr::Kind::Call && own && (e.fn == Fn::GotoAndPlay || e.fn == Fn::GotoAndStop)) {
        const Expr& a = *e.args[0];
        if (a.kind == Expr::Kind::Text) out.push_back({a.text, 0, e.line, e.column});
        else if (a.kind == Expr::Kind::Number) out.push_back({"", static_cast<int>(a.number), e.line, e.column});
    }
    for (auto& a : e.args) collectGotos(*a, out);
    if (e.lhs) collectGotos(*e.lhs, out);
    if (e.rhs) collectGotos(*e.rhs, out);
}

void collectGotos(const Stmt& s, std::vector<FrameScript::OwnGoto>& out) {
    if (s.expr) collectGotos(*s.expr, out);
    if (s.thenStmt) collectGotos(*s.thenStmt, out);
    if (s.elseStmt) collectGotos(*s.elseStmt, out);
    for (auto& b : s.body) collectGotos(*b, out);
}

}  // namespace

FrameScript::FrameScript(std::string_view source) : source_(source), statements_(FrameScriptParser::parse(source)) {}

FrameScript::~FrameScript() = default;

// Statements before a fault keep their effect. A goto does not end the script: the statements
// after it still run. Only Fault is caught, so another exception, from a hook for example, passes
// to the caller.
void FrameScript::run(MovieClip& self, const std::string& where) const {
    Runner r(self, where);
    try {
        for (auto& s : statements_) r.statement(*s);
    } catch (const Fault& f) {
        trace("Frame script of " + where + ": " + f.what());
    }
}

std::vector<FrameScript::OwnGoto> FrameScript::ownGotos() const {
    std::vector<OwnGoto> out;
    for (auto& s : statements_) collectGotos(*s, out);
    return out;
}

}  // namespace rt
