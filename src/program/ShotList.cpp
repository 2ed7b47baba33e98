/*
 * Reads and writes shot lists so that text() and parse() round-trip: the header and legend lines
 * start with '#', which parse() strips, and coordinates are written without loss.
 */
#include "src/program/ShotList.h"

#include <charconv>
#include <sstream>

namespace {
// The shortest decimal that reads back as the same double.
std::string number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace

std::vector<Shot> ShotList::parse(const std::string& text) {
    std::vector<Shot> shots;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Cuts a trailing comment too; a line left empty fails the read below and is skipped.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        Shot s;
        char colon = 0, comma1 = 0, comma2 = 0, dash = 0, gt = 0;
        std::istringstream ls(line);
        // Reading skips blanks, so "12:100,200->80,210" reads like the spaced form. The arrow is
        // taken as two characters, checked on the next line.
        if (!(ls >> s.frame >> colon >> s.press.x >> comma1 >> s.press.y >> dash >> gt >> s.aim.x >> comma2 >> s.aim.y)) continue;
        if (colon != ':' || comma1 != ',' || comma2 != ',' || dash != '-' || gt != '>') continue;
        int hold = 0;
        // A missing, zero or negative hold leaves the default of 3.
        if (ls >> hold && hold > 0) s.holdFrames = hold;
        shots.push_back(s);
    }
    return shots;
}

std::string ShotList::line(const Shot& s) {
    return std::to_string(s.frame) + ": " + number(s.press.x) + "," + number(s.press.y) + " -> " + number(s.aim.x) + "," +
           number(s.aim.y) + " " + std::to_string(s.holdFrames);
}

std::string ShotList::text(const std::vector<std::string>& header, const std::vector<Shot>& shots) {
    std::string out;
    for (const std::string& h : header) out += "# " + h + "\n";
    out += "# frame: press -> aim [hold]\n";
    for (const auto& s : shots) out += line(s) + "\n";
    return out;
}
