/*
 * Turns a text recipe into mono 16-bit samples. The whole text is first split into checked lines;
 * then the rate, seed and gain lines are read, since the rate must be known before anything is
 * drawn; then the lines are walked in order with a time cursor. Tones, noise and notes are added
 * into one float buffer at the cursor and move it on, so segments placed at the same time mix.
 * That buffer is scaled by the gain, rounded and clipped at the very end. The first failure stops
 * the work and yields a message instead of samples.
 */
#include "runtime/services/SoundSynth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace rt {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The error texts further down spell out this limit and the two after it as plain numbers, so a
// change here needs the same change there.
constexpr double kMaxSeconds = 120;
constexpr int kMaxRepeat = 1000;
constexpr int kMaxDepth = 8;
// Bounds the work of a recipe that stacks many segments on top of each other.
constexpr double kMaxRenderedSamples = 16e6;

struct Line {
    // Counted from 1 with blank and comment-only lines included, so an error points at the line as
    // it was written.
    int no = 0;
    std::string command;
    std::vector<std::string> words;             // plain words after the command
    std::map<std::string, std::string> options;  // name=value
    std::vector<std::string> notes;             // after ':' of a seq
};

// Accepts a value only when the whole text is one finite number: "12x", an empty value, "inf" and
// a leading plus sign all give nullopt. from_chars ignores the locale, so the decimal mark is a
// point everywhere.
std::optional<double> number(std::string_view s) {
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Splits at any white space, so a carriage return left before a line break disappears here too.
std::vector<std::string> splitWords(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Loudness over a segment's time, in seconds: a linear rise, a linear fall that reaches 0 at the
// end, and an optional exponential decay. The factors are multiplied, so in a short segment the
// rise and fall overlap and the peak stays below 1. With attack 0.005, release 0.01 and a length
// of 0.01, the level at 0.005 is 1 * 0.5 = 0.5.
struct Envelope {
    double attack = 0.005, release = 0.01, decay = 0;
    double at(double t, double dur) const {
        // The tests for zero avoid a division by zero and make the ramp a hard edge instead.
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double r = release > 0 ? std::min(1.0, (dur - t) / release) : 1.0;
        return std::max(0.0, a) * std::max(0.0, r) * (decay > 0 ? std::exp(-decay * t) : 1.0);
    }
};

// Holds the state of one rendering: the mix buffer, the header values and the first error. rate
// has to be set before block runs, because sample positions and the highest allowed frequencies
// derive from it.
class Renderer {
public:
    std::vector<float> mix;
    int rate = 22050;
    std::uint32_t baseSeed = 1;
    double gain = 1;
    std::string error;

    // Returns false so that a caller can record the message and leave in one statement; each level
    // above passes the false on.
    bool fail(const Line& l, const std::string& why) {
        error = "line " + std::to_string(l.no) + ": " + why;
        return false;
    }

    // Reads the options a command allows; unknown names are errors so that typing slips show up.
    bool options(const Line& l, const std::set<std::string>& allowed) {
        for (auto& [name, value] : l.options)
            if (!allowed.count(name)) return fail(l, "unknown option '" + name + "' for " + l.command);
        return true;
    }

    // Reads one numeric option, both bounds included. A missing option takes the fallback without
    // a range check, and out stays untouched on failure.
    bool real(const Line& l, const char* name, double fallback, double lo, double hi, double& out) {
        auto it = l.options.find(name);
        if (it == l.options.end()) {
            out = fallback;
            return true;
        }
        auto v = number(it->second);
        if (!v || *v < lo || *v > hi)
            return fail(l, std::string(name) + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = *v;
        return true;
    }

    bool envelope(const Line& l, Envelope& e) {
        return real(l, "attack", 0.005, 0, kMaxSeconds, e.attack) && real(l, "release", 0.01, 0, kMaxSeconds, e.release) &&
               real(l, "decay", 0, 0, 1000, e.decay);
    }

    // Claims the samples for a segment before it is drawn. Both limits are tested before the
    // buffer grows, so a refused segment allocates nothing. At rate 22050, a start of 0.5 and a
    // length of 0.2 give first 11025 and count 4410, and the buffer then holds at least 15435
    // samples.
    bool reserve(const Line& l, double start, double dur, std::size_t& first, std::size_t& count) {
        // The small slack keeps rounding errors in a long sum of durations from refusing a sound
        // that ends exactly at the limit.
        if (start + dur > kMaxSeconds + 1e-9) return fail(l, "the sound would be longer than 120 s");
        // Counts overlapping segments in full, so going back in time with "at" does not get around
        // the work limit although the buffer no longer grows.
        rendered_ += dur * rate;
        if (rendered_ > kMaxRenderedSamples) return fail(l, "too much sound to render");
        first = static_cast<std::size_t>(std::llround(start * rate));
        count = static_cast<std::size_t>(std::llround(dur * rate));
        // The buffer never shrinks and new space is zero, so a segment can be added onto whatever
        // is already there.
        if (mix.size() < first + count) mix.resize(first + count, 0.0f);
        return true;
    }

    // Adds one oscillator segment to the mix. It leaves the cursor alone, which lets seqLine sound
    // a note for less time than the note takes up. The caller must have checked the wave name,
    // since a name other than the first three is drawn as a triangle.
    bool tone(const Line& l, double start, double freq, double to, double dur, const std::string& wave, bool linear,
              double vol, const Envelope& env, double vibrato, double depth) {
        std::size_t first = 0, count = 0;
        if (!reserve(l, start, dur, first, count)) return false;
        // Measured in cycles and carried from sample to sample. Working it out from time and the
        // current frequency instead would make the wave jump during a sweep or vibrato.
        double phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / rate;
            // Runs from 0 on the first sample to exactly 1 on the last, so a sweep arrives at its
            // target; a single sample stays at the start frequency.
            double frac = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
            // An exponential sweep covers equal musical intervals in equal times: from 440 to 880
            // it passes about 622 Hz halfway, where the linear one passes 660. The ratio needs a
            // freq above 0, which the callers ensure.
            double f = linear ? freq + (to - freq) * frac : freq * std::pow(to / freq, frac);
            if (vibrato > 0) f *= 1 + depth * std::sin(2 * kPi * vibrato * t);
            phase += f / rate;
            phase -= std::floor(phase);
            double w = wave == "sine"     ? std::sin(2 * kPi * phase)
                       : wave == "square" ? (phase < 0.5 ? 1.0 : -1.0)
                       : wave == "saw"    ? 2 * phase - 1
                                          : 4 * std::fabs(phase - 0.5) - 1;
            mix[first + i] += static_cast<float>(vol * env.at(t, dur) * w);
        }
        return true;
    }

    bool toneLine(const Line& l, double& cursor) {
        if (!options(l, {"freq", "to", "dur", "wave", "vol", "attack", "release", "decay", "sweep", "vibrato", "depth"}))
            return false;
        double freq, to, dur, vol, vibrato, depth;
        Envelope env;
        double nyquist = rate / 2.0;
        // The order matters: freq is read first because it is the fallback for "to", which makes a
        // tone without "to" hold its pitch.
        if (!real(l, "freq", 440, 1, nyquist, freq) || !real(l, "to", freq, 1, nyquist, to) ||
            !real(l, "dur", 0.2, 0, kMaxSeconds, dur) || !real(l, "vol", 0.5, 0, 4, vol) || !envelope(l, env) ||
            !real(l, "vibrato", 0, 0, 100, vibrato) || !real(l, "depth", 0, 0, 1, depth))
            return false;
        std::string wave = l.options.count("wave") ? l.options.at("wave") : "sine";
        if (wave != "sine" && wave != "square" && wave != "saw" && wave != "tri")
            return fail(l, "wave must be sine, square, saw or tri");
        std::string sweep = l.options.count("sweep") ? l.options.at("sweep") : "exp";
        if (sweep != "exp" && sweep != "lin") return fail(l, "sweep must be exp or lin");
        if (!tone(l, cursor, freq, to, dur, wave, sweep == "lin", vol, env, vibrato, depth)) return false;
        cursor += dur;
        return true;
    }

    bool noiseLine(const Line& l, double& cursor) {
        if (!options(l, {"dur", "color", "vol", "lowpass", "highpass", "density", "attack", "release", "decay", "seed"}))
            return false;
        double dur, vol, lowpass, highpass, density, seed;
        Envelope env;
        double nyquist = rate / 2.0;
        if (!real(l, "dur", 0.2, 0, kMaxSeconds, dur) || !real(l, "vol", 0.5, 0, 4, vol) ||
            !real(l, "lowpass", 0, 0, nyquist, lowpass) || !real(l, "highpass", 0, 0, nyquist, highpass) ||
            !real(l, "density", 1, 0, 1, density) || !envelope(l, env) ||
            !real(l, "seed", static_cast<double>(baseSeed) * 7919 + l.no, 0, 4294967295.0, seed))
            return false;
        std::string color = l.options.count("color") ? l.options.at("color") : "white";
        if (color != "white" && color != "pink" && color != "brown") return fail(l, "color must be white, pink or brown");
        std::size_t first = 0, count = 0;
        if (!reserve(l, cursor, dur, first, count)) return false;
        // The generator would stay at 0 forever if it started there, so the lowest bit is set.
        std::uint32_t state = static_cast<std::uint32_t>(seed) | 1u;
        auto next01 = [&] {
            // xorshift32: small, fast and the same everywhere.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<double>(state) / 4294967296.0;
        };
        double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, brown = 0, lp = 0, hpLow = 0;
        double lpAlpha = lowpass > 0 ? 1 - std::exp(-2 * kPi * lowpass / rate) : 1;
        double hpAlpha = highpass > 0 ? 1 - std::exp(-2 * kPi * highpass / rate) : 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Spreads the draw from 0..1 over -1..1.
            double white = next01() * 2 - 1;
            // Keeps a sample with the chance given by density and silences the rest, which thins
            // the noise to crackle. The second draw happens only below 1, so setting a density
            // also changes the sequence of the samples that remain.
            if (density < 1 && next01() >= density) white = 0;
            double x = white;
            if (color == "pink") {
                // Paul Kellet's pink noise filter.
                b0 = 0.99886 * b0 + white * 0.0555179;
                b1 = 0.99332 * b1 + white * 0.0750759;
                b2 = 0.96900 * b2 + white * 0.1538520;
                b3 = 0.86650 * b3 + white * 0.3104856;
                b4 = 0.55000 * b4 + white * 0.5329522;
                b5 = -0.7616 * b5 - white * 0.0168980;
                x = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362) * 0.11;
                // Set after x is computed, so this term enters the sum one sample late; moving it
                // up would change the filter.
                b6 = white * 0.115926;
            } else if (color == "brown") {
                // A running sum with a leak. Without the division it would wander off without
                // limit; with it the value stays within -1..1, and the factor on the next line
                // makes up for the low level.
                brown = (brown + 0.02 * white) / 1.02;
                x = brown * 3.5;
            }
            // One-pole low-pass. An alpha of 1, used when no cutoff is given, lets the signal
            // through; a cutoff of 1000 Hz at rate 22050 gives about 0.25.
            lp += lpAlpha * (x - lp);
            x = lp;
            if (highpass > 0) {
                // The high-pass follows the slow part of the signal with a second low-pass and
                // subtracts it.
                hpLow += hpAlpha * (x - hpLow);
                x -= hpLow;
            }
            double t = static_cast<double>(i) / rate;
            mix[first + i] += static_cast<float>(vol * env.at(t, dur) * x);
        }
        cursor += dur;
        return true;
    }

    // Plays the notes after the colon one after another. At tempo 120 a beat is 0.5 s, so "A4*2"
    // takes 1 s and "A4/4" takes 0.125 s. The gate shortens only the sounding part: with 0.9, a
    // one-beat note sounds for 0.45 s and the next still starts at 0.5 s.
    bool seqLine(const Line& l, double& cursor) {
        if (!options(l, {"tempo", "wave", "vol", "attack", "release", "decay", "gate"})) return false;
        double tempo, vol, gate;
        Envelope env;
        if (!real(l, "tempo", 120, 1, 2000, tempo) || !real(l, "vol", 0.3, 0, 4, vol) || !envelope(l, env) ||
            !real(l, "gate", 0.9, 0.01, 1, gate))
            return false;
        std::string wave = l.options.count("wave") ? l.options.at("wave") : "square";
        if (wave != "sine" && wave != "square" && wave != "saw" && wave != "tri")
            return fail(l, "wave must be sine, square, saw or tri");
        double beat = 60.0 / tempo;
        for (const std::string& token : l.notes) {
            std::string_view name = token;
            double beats = 1;
            if (std::size_t mod = token.find_first_of("*/"); mod != std::string::npos) {
                // Everything after the first mark must be a single number, so a length such as
                // "*3/2" is refused.
                auto factor = number(std::string_view(token).substr(mod + 1));
                if (!factor || *factor <= 0 || *factor > 64) return fail(l, "bad note length in '" + token + "'");
                beats = token[mod] == '*' ? *factor : 1 / *factor;
                name = name.substr(0, mod);
            }
            double length = beats * beat;
            if (name != "R" && name != "-") {
                double f = SoundSynth::noteFrequency(name);
                if (f <= 0) return fail(l, "not a note: '" + token + "'");
                if (f > rate / 2.0) return fail(l, "note too high for the sample rate: '" + token + "'");
                if (!tone(l, cursor, f, f, length * gate, wave, false, vol, env, 0, 0)) return false;
            } else if (cursor + length > kMaxSeconds + 1e-9) {
                return fail(l, "the sound would be longer than 120 s");
            }
            cursor += length;
        }
        return true;
    }

    // Renders lines [begin, end) from time t0; extent becomes the end of the longest segment.
    bool block(const std::vector<Line>& lines, std::size_t begin, std::size_t end, double t0, double& extent, int depth) {
        // Where the next segment starts. It can move back through "at", while extent only grows.
        double cursor = t0;
        extent = t0;
        for (std::size_t i = begin; i < end; ++i) {
            const Line& l = lines[i];
            if (l.command == "at") {
                if (!options(l, {"t"})) return false;
                double t;
                if (!real(l, "t", 0, 0, kMaxSeconds, t)) return false;
                // Counted from the start of this block, so inside a repeat it is relative to the
                // current pass. A later time also extends the block: a closing "at t=0.5" after a
                // 0.1 s tone makes each pass last 0.5 s.
                cursor = t0 + t;
            } else if (l.command == "repeat") {
                std::size_t close = matchingEnd(lines, i);
                if (depth + 1 > kMaxDepth) return fail(l, "blocks nested deeper than 8");
                // A missing, extra or unreadable count becomes -1, which the range test below
                // refuses.
                double count = l.words.size() == 1 ? number(l.words[0]).value_or(-1) : -1;
                if (count < 0 || count > kMaxRepeat || count != std::floor(count))
                    return fail(l, "repeat needs a whole count from 0 to 1000");
                for (int k = 0; k < static_cast<int>(count); ++k) {
                    double inner = cursor;
                    if (!block(lines, i + 1, close, cursor, inner, depth + 1)) return false;
                    // The next pass starts at the end of the longest segment, not where the last
                    // line stopped. With a 0.5 s tone, "at t=0" and a 0.2 s noise, the second pass
                    // begins 0.5 s later.
                    cursor = inner;
                }
                // Jumps to the matching end, and the loop then steps past it. The body is skipped
                // this way even when the count is 0.
                i = close;
            } else if (l.command == "silence") {
                if (!options(l, {"dur"})) return false;
                double dur;
                if (!real(l, "dur", 0.1, 0, kMaxSeconds, dur)) return false;
                std::size_t first = 0, count = 0;
                if (!reserve(l, cursor, dur, first, count)) return false;
                cursor += dur;
            } else if (l.command == "tone") {
                if (!toneLine(l, cursor)) return false;
            } else if (l.command == "noise") {
                if (!noiseLine(l, cursor)) return false;
            } else if (l.command == "seq") {
                if (!seqLine(l, cursor)) return false;
            }
            extent = std::max(extent, cursor);
        }
        return true;
    }

    // Starts on the repeat line itself, so the depth is 1 before any end is seen and inner pairs
    // cancel out. parseLines has already made sure that every repeat is closed.
    static std::size_t matchingEnd(const std::vector<Line>& lines, std::size_t repeat) {
        int open = 0;
        for (std::size_t j = repeat; j < lines.size(); ++j) {
            if (lines[j].command == "repeat") ++open;
            if (lines[j].command == "end" && --open == 0) return j;
        }
        return lines.size();
    }

private:
    double rendered_ = 0;
};

// Checks the form of the recipe: known commands, no repeated options, and balanced blocks. Option
// names and values are left to the commands that use them. It stops at the first error, and out
// may then hold the lines read so far.
bool parseLines(std::string_view recipe, std::vector<Line>& out, std::string& error) {
    static const std::set<std::string> commands = {"rate", "seed", "gain", "tone", "noise", "silence", "seq", "at", "repeat", "end"};
    int no = 0;
    int open = 0;
    std::size_t pos = 0;
    while (pos <= recipe.size()) {
        std::size_t nl = recipe.find('\n', pos);
        std::string_view raw = recipe.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // One past the end stops the loop after the last line, while a text ending in a line break
        // still gets one empty last line, which is skipped.
        pos = nl == std::string_view::npos ? recipe.size() + 1 : nl + 1;
        ++no;
        if (std::size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        Line l;
        l.no = no;
        std::string_view head = raw;
        if (std::size_t colon = raw.find(':'); colon != std::string_view::npos) {
            head = raw.substr(0, colon);
            l.notes = splitWords(raw.substr(colon + 1));
        }
        std::vector<std::string> words = splitWords(head);
        if (words.empty()) {
            if (!l.notes.empty()) {
                error = "line " + std::to_string(no) + ": notes without seq";
                return false;
            }
            continue;
        }
        l.command = words[0];
        if (!commands.count(l.command)) {
            error = "line " + std::to_string(no) + ": unknown command '" + l.command + "'";
            return false;
        }
        if (!l.notes.empty() && l.command != "seq") {
            error = "line " + std::to_string(no) + ": only seq takes notes after ':'";
            return false;
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            // Splits at the first equals sign. emplace does not overwrite an existing name, and
            // its result is how a repeated option is noticed.
            std::size_t eq = words[i].find('=');
            if (eq == std::string::npos) {
                l.words.push_back(words[i]);
            } else if (!l.options.emplace(words[i].substr(0, eq), words[i].substr(eq + 1)).second) {
                error = "line " + std::to_string(no) + ": option '" + words[i].substr(0, eq) + "' given twice";
                return false;
            }
        }
        bool takesWords = l.command == "rate" || l.command == "seed" || l.command == "gain" || l.command == "repeat";
        if (!takesWords && !l.words.empty()) {
            error = "line " + std::to_string(no) + ": unexpected '" + l.words[0] + "'";
            return false;
        }
        if (l.command == "repeat") ++open;
        // Tested at each end, because a closing line that comes before its repeat would otherwise
        // balance out in the final count.
        if (l.command == "end" && --open < 0) {
            error = "line " + std::to_string(no) + ": end without repeat";
            return false;
        }
        out.push_back(std::move(l));
    }
    if (open > 0) {
        error = "a repeat has no end";
        return false;
    }
    return true;
}

}  // namespace

// Takes a letter in either case, an optional # or b, and one octave digit; other text gives 0. A4
// becomes 5 * 12 + 9 = 69 and so 440 Hz. An accidental may cross the octave: Cb4 becomes 60 - 1 =
// 59, the same pitch as B3.
double SoundSynth::noteFrequency(std::string_view note) {
    if (note.size() < 2) return 0;
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = note[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = offsets[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length is compared first, so text that ends after its accidental is refused before the
    // digit is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return 0;
    int octave = note[i] - '0';
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Runs parsing, header lines, rendering and conversion in that order. error may be null; on
// success it is cleared, so an old message does not linger.
std::optional<SoundData> SoundSynth::render(std::string_view recipe, std::string* error) {
    std::vector<Line> lines;
    std::string why;
    auto fail = [&](std::string w) -> std::optional<SoundData> {
        if (error) *error = std::move(w);
        return std::nullopt;
    };
    if (!parseLines(recipe, lines, why)) return fail(why);

    Renderer r;
    // Header lines apply to the whole recipe wherever they stand.
    for (const Line& l : lines) {
        if (l.command != "rate" && l.command != "seed" && l.command != "gain") continue;
        if (l.words.size() != 1 || !l.options.empty()) return fail("line " + std::to_string(l.no) + ": " + l.command + " takes one number");
        auto v = number(l.words[0]);
        if (l.command == "rate") {
            if (!v || *v < 8000 || *v > 48000 || *v != std::floor(*v))
                return fail("line " + std::to_string(l.no) + ": rate must be a whole number from 8000 to 48000");
            r.rate = static_cast<int>(*v);
        } else if (l.command == "seed") {
            if (!v || *v < 0 || *v > 4294967295.0 || *v != std::floor(*v))
                return fail("line " + std::to_string(l.no) + ": seed must be a whole number");
            r.baseSeed = static_cast<std::uint32_t>(*v);
        } else {
            if (!v || *v < 0 || *v > 16) return fail("line " + std::to_string(l.no) + ": gain must be a number from 0 to 16");
            r.gain = *v;
        }
    }
    double extent = 0;
    if (!r.block(lines, 0, lines.size(), 0, extent, 0)) return fail(r.error);
    // Rests and the gaps after gated notes count: a tune keeps its beat when it loops.
    r.mix.resize(std::max(r.mix.size(), static_cast<std::size_t>(std::llround(extent * r.rate))), 0.0f);

    SoundData out;
    out.sampleRate = r.rate;
    out.channels = 1;
    out.samples.resize(r.mix.size());
    for (std::size_t i = 0; i < r.mix.size(); ++i) {
        // Segments may add up beyond full scale, so the value is clipped before the cast, which is
        // undefined for numbers out of range. A mix value of 0.5 with gain 1 becomes 16384, and
        // 1.5 becomes 32767.
        double v = std::nearbyint(r.mix[i] * r.gain * 32767.0);
        out.samples[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    if (error) error->clear();
    return out;
}

}  // namespace rt
