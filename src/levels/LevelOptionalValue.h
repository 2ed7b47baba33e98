#pragma once
// One optional body value as the editor keeps it: its number, and the text it was read as, so a
// value loaded from a document is written back exactly as it came.
#include <string>

class LevelOptionalValue {
public:
    LevelOptionalValue() = default;
    explicit LevelOptionalValue(double v) : value_(v) {}

    double value() const { return value_; }
    // A value set by the editor: written as the shortest text that reads back as the number.
    void set(double v) {
        value_ = v;
        text_.clear();
    }
    // A value read from a document together with its text.
    void load(double v, std::string text) {
        value_ = v;
        text_ = std::move(text);
    }
    // The text to write.
    std::string text() const;

private:
    double value_ = 0;
    std::string text_;
};
