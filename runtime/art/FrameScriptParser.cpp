/*
 * Turns the text of a frame script into a tree of statements and expressions in two passes. The
 * Lexer cuts the whole text into tokens closed by an End token; the Parser then descends over them
 * with one cursor and no backtracking, from statement through assignment, binary, unary and
 * postfix to primary and reference. Two fixed tables sort names here, so functions and properties
 * need no lookup by name at run time. The first error in either pass throws a runtime_error with
 * its line and column, and no partial tree is returned.
 */
#include "runtime/art/FrameScriptParser.h"

#include <cctype>
#include <charconv>
#include <map>

namespace rt {
namespace {

using script::AssignOp;
using script::Expr;
using script::Fn;
using script::Op;
using script::Prop;
using script::Stmt;

struct Token {
    enum class Kind { End, Number, Text, Ident, Punct };
    Kind kind = Kind::End;
    std::string text;  // identifier, punctuation, or the string literal's content
    double number = 0;
    int line = 1, column = 1;
};

class Lexer {
public:
    explicit Lexer(std::string_view src) : src_(src) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            t.line = line_;
            t.column = column_;
            if (pos_ >= src_.size()) {
                // The parser's peek and next rely on this closing End token to stay within the
                // list.
                out.push_back(t);
                return out;
            }
            char c = src_[pos_];
            // A dot begins a number only before a digit, so .5 is a number while the dot in a.x is
            // punctuation. A minus sign is not part of a number: -5 becomes a negation of 5 in
            // unary.
            if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])))) {
                t.kind = Token::Kind::Number;
                t.number = number(t);
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                t.kind = Token::Kind::Ident;
                while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_')) t.text += take();
            } else if (c == '"' || c == '\'') {
                t.kind = Token::Kind::Text;
                t.text = text(t);
            } else {
                t.kind = Token::Kind::Punct;
                // Two-character operators are tried first, or '<=' would come out as '<' and '='.
                // Matching runs from the left, so 'a---b' reads as (a--) - b.
                static const char* twoChar[] = {"<=", ">=", "==", "!=", "&&", "||", "+=", "-=", "*=", "/=", "++", "--"};
                bool matched = false;
                for (const char* p : twoChar)
                    if (src_.substr(pos_, 2) == p) {
                        t.text = p;
                        take();
                        take();
                        matched = true;
                        break;
                    }
                if (!matched) {
                    if (std::string_view("(){};,.+-*/%!<>=").find(c) == std::string_view::npos)
                        fail(t, std::string("unexpected character '") + c + "'");
                    t.text = std::string(1, take());
                }
            }
            out.push_back(std::move(t));
        }
    }

    [[noreturn]] static void fail(const Token& at, const std::string& what) {
        throw std::runtime_error("line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + what);
    }

private:
    // The only way forward through the text. Line breaks inside comments and texts pass here too,
    // which keeps line_ and column_ right for later errors. Columns count bytes, and the caller
    // must make sure that a character is left.
    char take() {
        char c = src_[pos_++];
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        return c;
    }

    void skipBlanks() {
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                take();
            } else if (src_.substr(pos_, 2) == "//") {
                while (pos_ < src_.size() && src_[pos_] != '\n') take();
            } else if (src_.substr(pos_, 2) == "/*") {
                // Remembers where the comment opened, because an unclosed one runs to the end of
                // the text and the error has to point at its start.
                Token at{Token::Kind::End, "", 0, line_, column_};
                take();
                take();
                while (pos_ < src_.size() && src_.substr(pos_, 2) != "*/") take();
                if (pos_ >= src_.size()) fail(at, "comment is not closed");
                take();
                take();
            } else {
                return;
            }
        }
    }

    // Takes digits, dots and an exponent greedily, then requires from_chars to use them all.
    // '1.2.3' is taken whole, from_chars stops after 1.2, and the number is refused rather than
    // split in two; '1e' fails the same way. from_chars ignores the locale, so the decimal sign is
    // a dot everywhere.
    double number(const Token& at) {
        std::size_t start = pos_;
        while (pos_ < src_.size() && (std::isdigit(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '.')) take();
        if (pos_ < src_.size() && (src_[pos_] == 'e' || src_[pos_] == 'E')) {
            take();
            if (pos_ < src_.size() && (src_[pos_] == '+' || src_[pos_] == '-')) take();
            while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) take();
        }
        double v = 0;
        auto digits = src_.substr(start, pos_ - start);
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) fail(at, "bad number '" + std::string(digits) + "'");
        return v;
    }

    // A text ends at the kind of quote that opened it, so the other kind may stand inside. After a
    // backslash, n gives a line break and any other character stands for itself. An unescaped line
    // break is an error, so a forgotten quote is reported on its own line.
    std::string text(const Token& at) {
        char quote = take();
        std::string out;
        for (;;) {
            if (pos_ >= src_.size() || src_[pos_] == '\n') fail(at, "text is not closed");
            char c = take();
            if (c == quote) return out;
            if (c == '\\') {
                if (pos_ >= src_.size()) fail(at, "text is not closed");
                char e = take();
                out += e == 'n' ? '\n' : e;
            } else {
                out += c;
            }
        }
    }

    std::string_view src_;
    std::size_t pos_ = 0;
    int line_ = 1, column_ = 1;
};

struct PropInfo {
    Prop prop;
    bool writable;
};

// Names are case-sensitive. A name missing here is no error: reference makes it a variable, so a
// misspelt property becomes a variable of that name. An entry marked writable needs its case in
// the runner's write.
const std::map<std::string, PropInfo>& properties() {
    static const std::map<std::string, PropInfo> m = {
        {"x", {Prop::X, true}},
        {"y", {Prop::Y, true}},
        {"rotation", {Prop::Rotation, true}},
        {"alpha", {Prop::Alpha, true}},
        {"visible", {Prop::Visible, true}},
        {"scaleX", {Prop::ScaleX, true}},
        {"scaleY", {Prop::ScaleY, true}},
        {"currentFrame", {Prop::CurrentFrame, false}},
        {"totalFrames", {Prop::TotalFrames, false}},
        {"currentLabel", {Prop::CurrentLabel, false}},
        {"currentFrameLabel", {Prop::CurrentFrameLabel, false}},
        {"isPlaying", {Prop::IsPlaying, false}},
    };
    return m;
}

// args is the exact number of arguments. The runner and the goto scan index the first argument
// without a check of their own and depend on it.
struct FnInfo {
    Fn fn;
    std::size_t args;
};

const std::map<std::string, FnInfo>& functions() {
    static const std::map<std::string, FnInfo> m = {
        {"stop", {Fn::Stop, 0}},
        {"play", {Fn::Play, 0}},
        {"gotoAndPlay", {Fn::GotoAndPlay, 1}},
        {"gotoAndStop", {Fn::GotoAndStop, 1}},
        {"nextFrame", {Fn::NextFrame, 0}},
        {"prevFrame", {Fn::PrevFrame, 0}},
        {"hook", {Fn::Hook, 1}},
    };
    return m;
}

bool isReserved(const std::string& s) { return s == "if" || s == "else" || s == "true" || s == "false"; }

class Parser {
public:
    // The list must end with an End token. It does not change afterwards, so methods may hold
    // references to tokens while the cursor moves on.
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    std::vector<std::unique_ptr<Stmt>> script() {
        std::vector<std::unique_ptr<Stmt>> out;
        while (peek().kind != Token::Kind::End) out.push_back(statement());
        return out;
    }

private:
    // Looking past the end gives the End token again.
    const Token& peek(std::size_t ahead = 0) const { return t_[std::min(i_ + ahead, t_.size() - 1)]; }
    bool isPunct(const char* p, std::size_t ahead = 0) const {
        return peek(ahead).kind == Token::Kind::Punct && peek(ahead).text == p;
    }
    bool isIdent(const char* word) const { return peek().kind == Token::Kind::Ident && peek().text == word; }
    // Returns the current token and moves on, but stays on the End token once it is reached.
    const Token& next() {
        const Token& t = t_[i_];
        if (i_ + 1 < t_.size()) ++i_;
        return t;
    }
    void expect(const char* p) {
        if (!isPunct(p)) Lexer::fail(peek(), std::string("expected '") + p + "'" + found());
        next();
    }
    std::string found() const {
        const Token& t = peek();
        switch (t.kind) {
            case Token::Kind::End: return ", found the end";
            case Token::Kind::Number: return ", found a number";
            case Token::Kind::Text: return ", found a text";
            default: return ", found '" + t.text + "'";
        }
    }

    std::unique_ptr<Stmt> statement() {
        auto s = std::make_unique<Stmt>();
        if (isPunct(";")) {
            next();
            // An empty statement becomes a block without statements, so 'if (a);' still has a body
            // to run.
            s->kind = Stmt::Kind::Block;
            return s;
        }
        if (isPunct("{")) {
            next();
            s->kind = Stmt::Kind::Block;
            while (!isPunct("}")) {
                if (peek().kind == Token::Kind::End) Lexer::fail(peek(), "expected '}'" + found());
                s->body.push_back(statement());
            }
            next();
            return s;
        }
        if (isIdent("if")) {
            next();
            s->kind = Stmt::Kind::If;
            expect("(");
            s->expr = expression();
            expect(")");
            s->thenStmt = statement();
            // An else goes to the nearest if, because the inner statement call sees it first: in
            // 'if (a) if (b) stop(); else play();' it belongs to b.
            if (isIdent("else")) {
                next();
                s->elseStmt = statement();
            }
            return s;
        }
        const Token& start = peek();
        s->kind = Stmt::Kind::Expr;
        s->expr = expression();
        auto k = s->expr->kind;
        // One of these three must be at the top of the expression: 'x == 3;' is refused, and so is
        // 'a && stop();' although its right side is a call.
        if (k != Expr::Kind::Call && k != Expr::Kind::Assign && k != Expr::Kind::IncDec) {
            if (k == Expr::Kind::Ref && functions().count(s->expr->name))
                Lexer::fail(start, "'" + s->expr->name + "' needs parentheses: " + s->expr->name + "()");
            Lexer::fail(start, "this statement does nothing (expected a call, an assignment, ++ or --)");
        }
        // The last statement before '}' or the end may leave out its ';'.
        if (isPunct("}") || peek().kind == Token::Kind::End) return s;
        // In 'if (a) stop() else play();' this fails at else, which does not excuse a missing ';'.
        expect(";");
        return s;
    }

    std::unique_ptr<Expr> expression() { return assignment(); }

    // The left side is parsed as a full binary expression and checked only when an assignment
    // operator follows, so 'a + 1 = 2' reaches requireWritable as a Binary node and is refused.
    std::unique_ptr<Expr> assignment() {
        const Token& start = peek();
        auto left = binary(0);
        static const std::map<std::string, AssignOp> ops = {
            {"=", AssignOp::Set}, {"+=", AssignOp::Add}, {"-=", AssignOp::Sub}, {"*=", AssignOp::Mul}, {"/=", AssignOp::Div}};
        if (peek().kind == Token::Kind::Punct) {
            auto it = ops.find(peek().text);
            if (it != ops.end()) {
                requireWritable(*left, start);
                next();
                auto e = std::make_unique<Expr>();
                e->kind = Expr::Kind::Assign;
                e->assign = it->second;
                e->path = left->path;
                e->name = left->name;
                e->prop = left->prop;
                e->line = start.line;
                e->column = start.column;
                // Calling itself groups from the right: 'a = b = 2' sets b first, then a from that
                // result.
                e->rhs = assignment();
                return e;
            }
        }
        return left;
    }

    // A variable passes because it is not in the property table. Parentheses leave no node, so
    // '(x) = 3' passes too.
    void requireWritable(const Expr& e, const Token& at) {
        if (e.kind != Expr::Kind::Ref) Lexer::fail(at, "only a variable or a property can be assigned");
        auto it = properties().find(e.name);
        if (it != properties().end() && !it->second.writable) Lexer::fail(at, "'" + e.name + "' can only be read");
    }

    // Precedence climbing over the binary operators.
    std::unique_ptr<Expr> binary(int minLevel) {
        // A higher level binds tighter. assignment starts at 0, below them all, so it accepts
        // every operator listed.
        static const std::map<std::string, std::pair<int, Op>> ops = {
            {"||", {1, Op::Or}}, {"&&", {2, Op::And}},
            {"==", {3, Op::Equal}}, {"!=", {3, Op::NotEqual}},
            {"<", {4, Op::Less}}, {"<=", {4, Op::LessEq}}, {">", {4, Op::Greater}}, {">=", {4, Op::GreaterEq}},
            {"+", {5, Op::Add}}, {"-", {5, Op::Sub}},
            {"*", {6, Op::Mul}}, {"/", {6, Op::Div}}, {"%", {6, Op::Mod}}};
        auto left = unary();
        for (;;) {
            if (peek().kind != Token::Kind::Punct) return left;
            auto it = ops.find(peek().text);
            if (it == ops.end() || it->second.first < minLevel) return left;
            const Token& at = next();
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Binary;
            e->op = it->second.second;
            e->line = at.line;
            e->column = at.column;
            e->lhs = std::move(left);
            // Asking for one level more groups equal operators from the left: in '10 - 4 - 3' the
            // right side, read at level 6, stops at the second minus, giving (10 - 4) - 3 = 3. In
            // '2 + 3 * 4' the same call takes 3 * 4 whole, giving 14.
            e->rhs = binary(it->second.first + 1);
            left = std::move(e);
        }
    }

    // The operand is another unary, not a binary, so signs bind tighter than the binary operators:
    // '-a * b' is (-a) * b and '!a == b' is (!a) == b.
    std::unique_ptr<Expr> unary() {
        const Token& at = peek();
        if (isPunct("-") || isPunct("!") || isPunct("+")) {
            bool plus = isPunct("+");
            Op op = isPunct("-") ? Op::Neg : Op::Not;
            next();
            auto operand = unary();
            if (plus) return operand;
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Unary;
            e->op = op;
            e->line = at.line;
            e->column = at.column;
            e->lhs = std::move(operand);
            return e;
        }
        if (isPunct("++") || isPunct("--")) {
            double delta = isPunct("++") ? 1 : -1;
            next();
            // postfix also reads a trailing ++, so '++x++' arrives here as an IncDec node and
            // incDec refuses it.
            auto target = postfix();
            return incDec(std::move(target), delta, true, at);
        }
        return postfix();
    }

    // Turns the reference node itself into the ++ or -- node, which keeps its path, name, property
    // and position.
    std::unique_ptr<Expr> incDec(std::unique_ptr<Expr> target, double delta, bool prefix, const Token& at) {
        requireWritable(*target, at);
        target->kind = Expr::Kind::IncDec;
        target->delta = delta;
        target->prefix = prefix;
        return target;
    }

    std::unique_ptr<Expr> postfix() {
        const Token& at = peek();
        auto e = primary();
        if (isPunct("++") || isPunct("--")) {
            double delta = isPunct("++") ? 1 : -1;
            next();
            return incDec(std::move(e), delta, false, at);
        }
        return e;
    }

    std::unique_ptr<Expr> primary() {
        const Token& t = peek();
        auto e = std::make_unique<Expr>();
        e->line = t.line;
        e->column = t.column;
        switch (t.kind) {
            case Token::Kind::Number:
                next();
                e->kind = Expr::Kind::Number;
                e->number = t.number;
                return e;
            case Token::Kind::Text:
                next();
                e->kind = Expr::Kind::Text;
                e->text = t.text;
                return e;
            case Token::Kind::Ident:
                if (t.text == "true" || t.text == "false") {
                    next();
                    e->kind = Expr::Kind::Number;
                    e->number = t.text == "true" ? 1 : 0;
                    return e;
                }
                return reference();
            default:
                if (isPunct("(")) {
                    next();
                    auto inner = expression();
                    expect(")");
                    return inner;
                }
                Lexer::fail(t, "expected a value" + found());
        }
    }

    // a.b.c or a.b.c(args): every name before the last is a step to another clip.
    std::unique_ptr<Expr> reference() {
        const Token& start = peek();
        std::vector<std::string> names;
        for (;;) {
            const Token& t = peek();
            if (t.kind != Token::Kind::Ident || isReserved(t.text)) Lexer::fail(t, "expected a name" + found());
            names.push_back(next().text);
            if (!isPunct(".")) break;
            next();
        }
        auto e = std::make_unique<Expr>();
        e->line = start.line;
        e->column = start.column;
        // The last name is the member and the rest is the path: 'parent.arm.x' gives the path
        // parent, arm and the name x, while a plain 'x' gives an empty path.
        e->name = names.back();
        names.pop_back();
        e->path = std::move(names);
        // Starts at 1 because 'this' is allowed as the first step; 'a.this.x' is refused.
        for (std::size_t k = 1; k < e->path.size(); ++k)
            if (e->path[k] == "this") Lexer::fail(start, "'this' can only come first");
        if (isPunct("(")) {
            next();
            auto fn = functions().find(e->name);
            if (fn == functions().end()) Lexer::fail(start, "unknown function '" + e->name + "'");
            e->kind = Expr::Kind::Call;
            e->fn = fn->second.fn;
            if (!isPunct(")")) {
                for (;;) {
                    e->args.push_back(expression());
                    if (!isPunct(",")) break;
                    next();
                }
            }
            expect(")");
            if (e->args.size() != fn->second.args)
                Lexer::fail(start, "'" + e->name + "' takes " + std::to_string(fn->second.args) + " argument" + (fn->second.args == 1 ? "" : "s"));
            // The runner uses the argument's text without evaluating its type, so a computed name
            // such as 'a' + 'b' is refused while parsing.
            if (e->fn == Fn::Hook && e->args[0]->kind != Expr::Kind::Text) Lexer::fail(start, "hook() takes the hook's name as a text");
            return e;
        }
        // Only a last name is tested here, as in 'this' or 'arm.parent'; before a member both
        // words are valid steps.
        if (e->name == "this" || e->name == "parent") Lexer::fail(start, "'" + e->name + "' is a clip, not a value");
        e->kind = Expr::Kind::Ref;
        auto p = properties().find(e->name);
        e->prop = p == properties().end() ? Prop::Variable : p->second.prop;
        return e;
    }

    std::vector<Token> t_;
    std::size_t i_ = 0;
};

}  // namespace

std::vector<std::unique_ptr<script::Stmt>> FrameScriptParser::parse(std::string_view source) {
    // All tokens are cut before parsing starts, so a bad character near the end is reported ahead
    // of a grammar error near the start. The tree holds its own strings and does not refer to
    // source afterwards.
    return Parser(Lexer(source).run()).script();
}

}  // namespace rt
