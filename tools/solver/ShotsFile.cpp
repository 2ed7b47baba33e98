/*
 * Builds a shot list's text in layers, number into line into whole list, and writes any text to
 * disk as a separate step.
 */
#include "tools/solver/ShotsFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {
// The shortest decimal that reads back as the same double.
std::string number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars adds no terminating zero, so the string is cut at end; 0.1 gives "0.1", where
    // to_string would give "0.100000".
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace

std::string ShotsFile::line(const ScenarioRunner::Shot& s) {
    return std::to_string(s.frame) + ": " + number(s.press.x) + "," + number(s.press.y) + " -> " + number(s.aim.x) + "," +
           number(s.aim.y) + " " + std::to_string(s.holdFrames);
}

std::string ShotsFile::text(const std::vector<std::string>& header, const std::vector<ScenarioRunner::Shot>& shots) {
    std::string out;
    for (const std::string& h : header) out += "# " + h + "\n";
    out += "# frame: press -> aim [hold]\n";
    for (const auto& s : shots) out += line(s) + "\n";
    return out;
}

bool ShotsFile::write(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // False when the open failed, since the insertion then fails too.
    return bool(out);
}
