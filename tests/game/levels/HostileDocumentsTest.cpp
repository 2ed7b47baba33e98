// Hostile level documents, played through the game's own path (stored in slot 0 and started, as the
// editor's test play starts its working level), never crash or freeze the game: each is refused
// with a message or plays a few hundred frames, every frame within a stated time, and quitting
// leaves every registry empty. Each document is played in a process copy of its own, forked from
// one game waiting at its main menu. The counts per kind are printed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "game/levels/BuiltInSet.h"
#include "runtime/core/Trace.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/program/FreshProcess.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/ScratchFolder.h"
#include "src/program/ShotList.h"
#include "src/shell/ClassSetDataGame.h"

namespace {

// The play loop stops at this frame count and the planned shots all start before it, so a document
// that never ends or stops itself costs 200 frames at most.
constexpr int kFrames = 200;
// A frame may take this long at most (the level stops itself once a frame passes two seconds; the
// margin is for a sanitizer build on a busy machine).
constexpr double kWorstFrameMs = 10000;

// Texts that are no number, numbers that overflow a double (1e999), finite ones near its end
// (1e308), tiny, negative and zero ones, and foreign spellings such as a decimal comma or hex.
// None holds a quote or a markup sign, so putting one between the quotes of an attribute leaves
// the tags around it intact.
const char* kHostileNumbers[] = {"NaN", "nan", "inf", "-inf", "1e308", "-1e308", "1e999", "0", "-0", "1e-300", "-1",
                                 "99999999999999999999", "abc", "", " ", "0x10", "1,5", "--1", "4e4", "-4e4", "1e5"};

// The generators put one rat into their levels because a level without a rat would win at once,
// before the odd bodies had been played for any length of time.
std::string rat(int x, int y) {
    return "<body name=\"ratrat_run\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"40\" height=\"30\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
}
// Wraps the bodies in a playable frame: ground, the arb body and a setting. Both arguments go in
// as they are, without escaping, which is what lets callers pass entities and odd markup through
// to the parser.
std::string level(const std::string& bodies, const std::string& cores = "sbg") {
    return "<xml><jopa fon=\"1\"><bodies><body name=\"t_pol\" width=\"700\" height=\"40\" x=\"345\" y=\"440\"/>"
           "<body name=\"arb\" width=\"70\" height=\"60\" x=\"70\" y=\"380\"/>" +
           bodies + "</bodies><setting><core list=\"" + cores + "\"/></setting></jopa></xml>";
}

// A built-in document with some of its numbers replaced by hostile ones.
std::string mutatedNumbers(std::mt19937& rng) {
    // The generator returns unsigned numbers, so the remainder is a valid index.
    std::string text = builtin_set::texts()[rng() % builtin_set::texts().size()];
    // Up to twelve replacements. The same attribute may be hit twice, and names can be hit as well
    // as numbers, because the search only looks for the start of a value.
    for (int k = 0; k < 12; ++k) {
        // The value of a random attribute: after a random `="`.
        std::size_t at = text.find("=\"", rng() % text.size());
        // The random start may lie behind the last attribute; that round then changes nothing.
        if (at == std::string::npos) continue;
        std::size_t end = text.find('"', at + 2);
        if (end == std::string::npos) continue;
        // The value starts two characters after the equals sign and ends before the closing quote.
        // In x="345" the equals sign is at 1 and the closing quote at 6, so 6 - 1 - 2 = 3
        // characters are replaced from position 3.
        text.replace(at + 2, end - at - 2, kHostileNumbers[rng() % std::size(kHostileNumbers)]);
    }
    return text;
}

// Zero, negative, tiny and very thin bodies, on the field and far off it. The sizes stop at 2000,
// the largest a body may measure, so these documents are not refused for size and the geometry
// itself is put to the test.
std::string degenerateGeometry(std::mt19937& rng) {
    const char* kinds[] = {"t_box_1", "t_doska", "t_stak", "t_bankOgur", "t_metal", "t_zemlya1", "t_shap", "t_treugol", "zveno",
                           "t_knife", "t_fire", "myshelovka", "t_stopSmoke", "picStat1", "decor1", "t_joint", "t_revolute", "ratrat_run"};
    const char* sizes[] = {"0", "-20", "0.0001", "1e-9", "1999", "3", "1", "2000"};
    const char* places[] = {"-99999", "99999", "-5000", "3000", "345", "0", "1e-7", "-0.5"};
    std::string b = rat(600, 400);
    // The rotation runs from -50000 to 49999 degrees, many full turns. The remainder is made an
    // int before the subtraction; in unsigned arithmetic a negative result would wrap to a huge
    // number.
    for (int i = 0; i < 20; ++i)
        b += std::string("<body name=\"") + kinds[rng() % std::size(kinds)] + "\" x=\"" + places[rng() % std::size(places)] + "\" y=\"" +
             places[rng() % std::size(places)] + "\" width=\"" + sizes[rng() % std::size(sizes)] + "\" height=\"" +
             sizes[rng() % std::size(sizes)] + "\" rotation=\"" + std::to_string(int(rng() % 100000) - 50000) + "\" density=\"1\"/>";
    return level(b);
}

// Picks one of five kinds of damage. The first two spoil a built-in document at a random place;
// the other three are fixed texts with elements in the wrong place, missing attributes or bad
// bytes.
std::string brokenStructure(std::mt19937& rng) {
    std::string text = builtin_set::texts()[rng() % builtin_set::texts().size()];
    switch (rng() % 5) {
        // The length is below the full size, so at least the last character is lost, and it may be
        // 0, which gives an empty document.
        case 0: return text.substr(0, rng() % text.size());  // cut anywhere
        case 1: {
            std::string t = text;
            t.insert(rng() % t.size(), "<");
            return t;
        }
        // The bodies stand outside any level, one level is empty and the other has a setting
        // without a core.
        case 2: return "<xml><bodies><body name=\"ratrat_run\" x=\"300\" y=\"300\"/></bodies><jopa/><jopa><setting/></jopa></xml>";
        // The level element is itself the root, the core stands outside a setting, and the bodies
        // lack a name, have an empty one or lack a size and place.
        case 3: return "<jopa fon=\"1\"><bodies><body/><body name=\"\"/><body name=\"t_pol\"/></bodies><core list=\"s\"/></jopa>";
        // A byte order mark, then attribute values with bytes such as FF that can never occur in
        // UTF-8.
        default: return "\xef\xbb\xbf<?xml version=\"1.0\"?><xml><jopa fon=\"\xff\xfe\"><bodies><body name=\"\xd0\xbf\xff\"/></bodies></jopa></xml>";
    }
}

// Half of these nest entities: a is 10 characters, b 100, c 1000 and d 10000, so a body name that
// uses d three times would grow to 30000. The other half name an external file and character
// references outside what XML allows: 0, and FFFFFF, which is beyond the last Unicode code point
// 10FFFF.
std::string entities(std::mt19937& rng) {
    if (rng() % 2)
        return "<!DOCTYPE xml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
               "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>" +
               level(rat(400, 400) + "<body name=\"&d;&d;&d;\" x=\"1\" y=\"1\"/>");
    return "<!DOCTYPE xml [<!ENTITY file SYSTEM \"file:///etc/passwd\">]>" + level("<body name=\"t_doska&amp;&lt;&#0;&#xFFFFFF;&file;\" x=\"300\" y=\"300\" width=\"50\" height=\"10\"/>" + rat(400, 400));
}

// Between 2000 and 21999 levels deep, to strain code that descends by recursion in the parser, the
// readers or the freeing of the tree. The settings variant closes every tag and puts the core at
// the very bottom.
std::string deepNesting(std::mt19937& rng) {
    int depth = 2000 + int(rng() % 20000);
    std::string open, close;
    for (int i = 0; i < depth; ++i) open += "<setting>", close += "</setting>";
    if (rng() % 2) return "<xml><jopa fon=\"1\"><bodies>" + rat(300, 300) + "</bodies>" + open + "<core list=\"s\"/>" + close + "</jopa></xml>";
    std::string deep;
    // These tags are never closed, so the parser goes all the way down before it meets an end tag
    // that does not match.
    for (int i = 0; i < depth; ++i) deep += "<bodies>";
    return "<xml><jopa fon=\"1\">" + deep + rat(300, 300) + "</jopa></xml>";
}

std::string thousandsOfBodies(std::mt19937& rng) {
    std::string b;
    // At least 600 bodies, always above the limit of 500, which is why the test expects none of
    // this kind to be played.
    int n = 600 + int(rng() % 3000);
    for (int i = 0; i < n; ++i)
        b += "<body name=\"t_box_1\" x=\"" + std::to_string(100 + (i * 7) % 500) + "\" y=\"" + std::to_string(50 + (i * 13) % 350) +
             "\" width=\"12\" height=\"8\" density=\"1\"/>";
    return level(rat(640, 400) + b);
}

std::string bodiesOnOneSpot(std::mt19937& rng) {
    std::string b;
    // At most 449 bodies here, 452 with the rat, the ground and the arb body. That stays below the
    // limit of 500, so the document is accepted and the overlap has to be dealt with while frames
    // run.
    int n = 50 + int(rng() % 400);
    for (int i = 0; i < n; ++i) b += "<body name=\"" + std::string(i % 3 ? "t_box_1" : "t_doska") + "\" x=\"400\" y=\"300\" width=\"40\" height=\"14\" density=\"1\"/>";
    return level(rat(620, 400) + b);
}

std::string hugeCoreList(std::mt19937& rng) {
    const char letters[] = "sbgcz";
    std::string cores;
    // Lengths run from 50 to 200049; a list of more than 100 cores is over the limit.
    int n = 50 + int(rng() % 200000);
    // The 5 counts the letters only; the array's own size would include the closing zero
    // character.
    for (int i = 0; i < n; ++i) cores += letters[rng() % 5];
    return level(rat(500, 400), cores);
}

std::string hugePicture(std::mt19937& rng) {
    const char* names[] = {"picStat1", "decor1", "t_doska", "fon", "t_zemlya1", "statH"};
    // Width and height are drawn apart. Half the widths are 100000, over the 2000 px limit, and
    // the others lie from 1 to 2000, so both refused and playable pictures occur, among them
    // strips only 3 px high.
    std::string w = std::to_string(rng() % 2 ? 100000 : 1 + rng() % 2000), h = std::to_string(rng() % 2 ? 3 : 1 + rng() % 2000);
    return level(rat(500, 400) + "<body name=\"" + names[rng() % std::size(names)] + "\" x=\"345\" y=\"230\" width=\"" + w + "\" height=\"" + h + "\"/>");
}

// One row of the test: the printed name, the generator and how many documents to draw from it.
struct Kind {
    const char* name;
    std::string (*make)(std::mt19937&);
    int count;
};
// The order matters: the closing checks address rows by index, 5 for thousands of bodies and 7 for
// huge core lists. A row added before them shifts those indices, and it also changes the documents
// of later rows, since all draw from one random sequence.
const Kind kKinds[] = {
    {"mutated numbers", mutatedNumbers, 40}, {"degenerate and far geometry", degenerateGeometry, 30},
    {"broken structure", brokenStructure, 20}, {"entities", entities, 6}, {"deep nesting", deepNesting, 6},
    {"thousands of bodies", thousandsOfBodies, 6}, {"bodies on one spot", bodiesOnOneSpot, 8},
    {"huge core lists", hugeCoreList, 6}, {"huge pictures", hugePicture, 16},
};

// In a copy of the game at its main menu: the document in slot 0, the play screen on level 0, shots
// through the pointer. "refused", "ran", "not a document", or what went wrong; then the worst frame.
std::string play(GameSession* game, const std::string& document, std::uint32_t seed) {
    rt::TraceCapture quiet;
    auto doc = rt::XmlDocument::parse(document);
    if (!doc) return "not a document 0";
    // playLevel() takes no arguments, so the document and the level number must both be stored
    // before it is called.
    ClassSetDataGame::saveXMLLevelToShara(*doc, 0);
    ClassSetDataGame::saveNumLastLevel(0);
    game->flow()->playLevel();
    LevelReplay replay(*game);
    if (!replay.attach()) return "no play screen 0";
    std::mt19937 rng(seed);
    std::vector<Shot> shots;
    // Shots start at frame 2 and follow each other after 20 to 79 frames. The first point is where
    // level() puts the arb body, the second lies anywhere in a field of 690 by 460. The seed is
    // the document's index, so a failure can be repeated with the same shots.
    for (int f = 2; f < kFrames; f += 20 + int(rng() % 60))
        shots.push_back(Shot{f, {70, 380}, {double(rng() % 690), double(rng() % 460)}, 3});
    replay.setShots(shots);
    double worst = 0;
    // A document refused while loading already has its stopReason here, so no frame is played and
    // the worst time stays 0. The level is asked for anew each round because it can go away during
    // a frame.
    while (replay.frameNumber() < kFrames && replay.level() && replay.level()->stopReason.empty()) {
        auto t0 = std::chrono::steady_clock::now();
        replay.frame();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Read before quit(), which takes the play apart. It covers both a document refused at loading
    // and a level that stopped itself later.
    bool refused = replay.level() && !replay.level()->stopReason.empty();
    game->quit();
    // These lists are static and outlive the level, so anything left in them would carry over into
    // the next one.
    if (!ClassBaseLevel::arrGameObjects.empty() || !ClassBaseBody::arrObject.empty()) return "registries left full 0";
    return std::string(refused ? "refused " : "ran ") + std::to_string(int(worst));
}

}  // namespace

TEST(HostileDocuments, AreRefusedOrPlayedWithoutCrashOrFreeze) {
    ScratchFolder store("rats-hostile");
    GameSession::Options options;
    options.storeFolder = store.path();
    options.seed = ShotList::randomSeed;
    GameSession game(options);
    // The game must be at its menu before the processes are forked, because each copy starts from
    // this state.
    ASSERT_TRUE(game.startUp());

    // A fixed seed gives the same documents in every run. They are all made before forking, so
    // this process still has the text of one that brings its copy down.
    std::mt19937 rng(20261227);
    std::vector<std::pair<int, std::string>> documents;
    for (int k = 0; k < int(std::size(kKinds)); ++k)
        for (int i = 0; i < kKinds[k].count; ++i) documents.push_back({k, kKinds[k].make(rng)});
    auto answers = FreshProcess::map(int(documents.size()), [&](int i) { return play(&game, documents[std::size_t(i)].second, std::uint32_t(i)); }, 8);

    struct Tally {
        int refused = 0, ran = 0, unparsed = 0, worst = 0;
    };
    std::vector<Tally> tally(std::size(kKinds));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto& [kind, text] = documents[i];
        // A copy that dies gives no answer, which ends the test here; only the first 300
        // characters are shown, as some documents are very long.
        ASSERT_TRUE(answers[i]) << kKinds[kind].name << " document " << i << " crashed the game:\n" << text.substr(0, 300);
        char what[32] = {};
        int worst = 0;
        // Reads the first word and the number after it. "ran 12" gives ran and 12; for "not a
        // document 0" the number fails on "a" and worst keeps its 0. The other failure texts begin
        // with words the tally does not know and are reported whole.
        std::sscanf(answers[i]->c_str(), "%31s %d", what, &worst);
        std::string w = what;
        Tally& t = tally[std::size_t(kind)];
        if (w == "refused") ++t.refused;
        else if (w == "ran") ++t.ran;
        else if (w == "not") ++t.unparsed;
        else ADD_FAILURE() << kKinds[kind].name << " document " << i << ": " << *answers[i];
        t.worst = std::max(t.worst, worst);
        EXPECT_LT(worst, kWorstFrameMs) << kKinds[kind].name << " document " << i;
    }
    std::printf("%-28s %8s %8s %8s %12s\n", "kind", "refused", "played", "not XML", "worst frame");
    for (std::size_t k = 0; k < std::size(kKinds); ++k)
        std::printf("%-28s %8d %8d %8d %9d ms\n", kKinds[k].name, tally[k].refused, tally[k].ran, tally[k].unparsed, tally[k].worst);
    // What each kind must come to.
    EXPECT_EQ(tally[5].ran, 0) << "thousands of bodies are refused";
    EXPECT_EQ(tally[7].ran, 0) << "huge core lists are refused";
}
