// The figures of the built-in level set, recomputed from the compiled-in documents: structure and
// editor attributes, names, body counts by kind, value ranges, static bodies, glass, rats and
// launchers, cores, joints, corner anchors and the levels that other parts of the game know by number.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

#include "game/levels/BuiltInSet.h"
#include "src/PlayLevels/BaseLevels/ClassGameObjectsName.h"
#include "src/PlayLevels/BaseLevels/ClassOwnObjectsByName.h"
#include "src/PlayLevels/BaseLevels/GameObjectFactory.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/Tela/ClassBaseGameObject.h"

using builtin_set::Body;
using builtin_set::Document;
using builtin_set::kDocuments;
using builtin_set::kGameLevels;
using builtin_set::where;

namespace {

// GTEST_SKIP and ASSERT_EQ leave the function they are written in, so this has to be a macro
// expanded in the test body; inside a helper function they would only return from the helper and
// the test would run on. The do/while makes the two checks one statement. It stands first in the
// tests because later code indexes the set and compares against totals of the full set.
#define REQUIRE_FULL_SET()                                                              \
    do {                                                                                \
        if (!builtin_set::isComplete()) GTEST_SKIP() << builtin_set::incompleteReason(); \
        ASSERT_EQ(int(builtin_set::texts().size()), kDocuments) << "documents in the set"; \
    } while (0)

const std::vector<Document>& set() { return builtin_set::documents(); }

// Both ends are inclusive and the choice goes by the document's position field, not its index. The
// result holds pointers into the list that set() refers to, so they stay valid only as long as
// that list does. The order of the set is kept, which CoreLists relies on.
std::vector<const Document*> range(int first, int last) {
    std::vector<const Document*> out;
    for (const Document& d : set())
        if (d.position >= first && d.position <= last) out.push_back(&d);
    return out;
}
std::vector<const Document*> gameLevels() { return range(1, kGameLevels); }
std::vector<const Document*> library() { return range(kGameLevels + 1, kDocuments); }

// Every body of the given documents with its document's position.
struct Placed {
    int position;
    int index;
    const Body* body;
};
// Flattens documents into one list of bodies while keeping where they came from, so that a failed
// check can name the level. The index is zero-based here; at() adds one for its message, so index
// 0 prints as "body 1". The body pointers refer to the documents themselves, nothing is copied.
std::vector<Placed> bodiesOf(const std::vector<const Document*>& docs) {
    std::vector<Placed> out;
    for (const Document* d : docs)
        for (std::size_t i = 0; i < d->bodies.size(); ++i) out.push_back({d->position, int(i), &d->bodies[i]});
    return out;
}
std::string at(const Placed& p) {
    return where(p.position) + ", body " + std::to_string(p.index + 1) + " (" + p.body->name + ")";
}

// regex_match has to cover the whole text, so "12" and "-5" pass while "", "+5", "1.5" and " 5"
// fail. The tests call this before std::stoi, which would throw on text without a number.
bool isWhole(const std::string& text) {
    static const std::regex whole("-?[0-9]+");
    return std::regex_match(text, whole);
}
// Digits are required on both sides of the point: "0.28" and "10" pass, ".5", "5." and "1e3" do
// not.
bool isDecimal(const std::string& text) {
    static const std::regex decimal("-?[0-9]+(\\.[0-9]+)?");
    return std::regex_match(text, decimal);
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The class a body name gives, as the level builder chooses it.
std::string classOf(const std::string& name) {
    // The second table is asked only when the first gives an empty class, so the first wins for a
    // name known to both. A name unknown to both yields an empty string, which
    // EveryNameFindsItsClassAndArt treats as a failure.
    std::string cls = ClassGameObjectsName::getNameClass(name);
    return cls.empty() ? ClassOwnObjectsByName::getNameClass(name) : cls;
}

// Spans are inclusive at both ends, and a single number is written as a span of one: {1, 1} gives
// "decor1", and {4, 13} gives the ten names "decor4" to "decor13". Gaps between spans are numbers
// that levels 1 to 30 do not use.
std::vector<std::string> numbered(const std::string& prefix, std::initializer_list<std::pair<int, int>> spans) {
    std::vector<std::string> out;
    for (auto [from, to] : spans)
        for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// One row of the set's table of body names: the names, their class and how many bodies of levels
// 1 to 30 carry one of them.
struct NameRow {
    std::vector<std::string> names;
    std::string cls;
    int bodies;
};

const std::vector<NameRow>& nameTable() {
    // The body counts of the rows add up to 1189, the total that BodyNamesClassesAndCounts expects
    // for levels 1 to 30, and the names add up to 149. A change to one row therefore has to be
    // matched in those totals. ClassJoint has two rows so that plain and fixed joints are counted
    // apart.
    static const std::vector<NameRow> rows = {
        {numbered("decor", {{1, 1}, {4, 13}, {15, 15}, {17, 27}, {29, 39}, {41, 47}, {50, 50}, {52, 54}, {57, 63},
                            {67, 76}, {78, 81}, {90, 90}}),
         "ClassDecor", 273},
        {{"t_pol"}, "ClassPol", 223},
        {numbered("picStat", {{1, 14}, {21, 28}, {32, 34}}), "ClassStatPic", 140},
        {{"t_joint"}, "ClassJoint", 100},
        {{"t_joint_fixed"}, "ClassJoint", 29},
        {{"ratrat_run"}, "ClassRatCircle", 106},
        {{"zveno"}, "ClassZveno", 100},
        {{"t_kastrul", "t_kastrul2", "t_kastrul3", "t_kastrul5", "t_kastrul7", "t_kastrul8", "t_kastrul10", "t_kastrul11",
          "t_kastrul12", "t_kastrul14", "t_kastrul15", "t_kasltul11", "t_kasltul12", "t_kasltul13", "t_kasltul14",
          "t_kasltul15", "t_kastul4", "emkost1", "emkost2", "t_emkost3", "t_metal", "t_metalC"},
         "ClassMetal", 63},
        {{"arb"}, "ClassArbalet", 39},
        {{"t_shap"}, "ClassCircle", 38},
        {{"t_stak", "t_stak1", "t_stak2", "t_stak4", "t_stak5", "t_stak7", "t_stak8"}, "ClassStakan", 23},
        {{"t_zemlya1"}, "ClassZemlya", 16},
        {{"pic_hint", "pic_hint4", "pic_hint7", "pic_hint8", "pic_hint9", "pic_hint10", "pic_hint11", "pic_hint12",
          "pic_hint13"},
         "ClassHint", 9},
        {{"t_bankLemon", "t_bankOgur", "t_bankOrange"}, "ClassSteklLyap", 7},
        {{"statH"}, "ClassStatHint", 5},
        {{"t_knife"}, "ClassKnifes", 5},
        {{"t_revolute"}, "ClassRevolute", 4},
        {{"t_fire"}, "ClassFire", 3},
        {{"myshelovka"}, "ClassMyshelovka", 3},
        {{"t_stopSmoke"}, "ClassStopSmoke", 1},
        {{"t_kryshka"}, "ClassKryshka", 1},
        {{"contPol"}, "ClassContPol", 1},
    };
    return rows;
}

// Returns the first row with the class, so for ClassJoint it would give only the t_joint row.
// ClassMetal, the class it is asked for here, has a single row.
const NameRow& rowOf(const std::string& cls) {
    for (const NameRow& r : nameTable())
        if (r.cls == cls) return r;
    // An unknown class gets an empty row that lives as long as the program, so the returned
    // reference stays valid and inRow() finds no name in it.
    static const NameRow none{};
    return none;
}
bool inRow(const std::string& name, const NameRow& row) {
    return std::find(row.names.begin(), row.names.end(), name) != row.names.end();
}
// Goes by the names in the table, so it knows the metal names of levels 1 to 30 only. The tumbler
// and jar tests below ask classOf() instead and so also accept library names such as t_stak3.
bool isMetal(const std::string& name) { return inRow(name, rowOf("ClassMetal")); }
bool isTumbler(const std::string& name) { return classOf(name) == "ClassStakan"; }
bool isJar(const std::string& name) { return classOf(name) == "ClassSteklLyap"; }
bool isJoint(const std::string& name) { return name == "t_joint" || name == "t_joint_fixed" || name == "t_revolute"; }
bool isGround(const std::string& name) {
    return name == "t_pol" || name == "t_shap" || name == "t_treugol" || name == "t_zemlya1";
}
// Kinds that have no physics body, so no joint can hold them.
bool isPicture(const std::string& name) {
    // The kinds are matched by prefix because their names carry numbers, as in "decor12" or
    // "pic_hint7"; "arb" is compared whole.
    for (const char* p : {"decor", "picStat", "pic_hint", "statH"})
        if (startsWith(name, p)) return true;
    return name == "arb";
}
bool isCornerAnchor(const Body& b) {
    // Compares the attribute texts, not numbers, so "5.0" would not count as "5". With positions
    // taken as centres, as in boxOf(), this body spans -7.5 to -2.5 on both axes, entirely at
    // negative coordinates.
    return b.name == "t_pol" && b.text("x") == "-5" && b.text("y") == "-5" && b.text("width") == "5" &&
           b.text("height") == "5";
}

// The five names that only the editor's library uses, with their classes.
const std::map<std::string, std::string>& libraryOnlyNames() {
    static const std::map<std::string, std::string> names = {{"ratrat", "ClassRatRun"},
                                                             {"t_doska", "ClassDerevThings"},
                                                             {"t_doskaC", "ClassDerevThings"},
                                                             {"t_stak3", "ClassStakan"},
                                                             {"t_treugol", "ClassTriangle"}};
    return names;
}

// Count, minimum, maximum and most frequent value of one optional attribute.
struct Figures {
    int count = 0;
    double min = 0, max = 0, mode = 0;
};
Figures figures(const std::vector<Placed>& bodies, const std::string& key, const std::function<double(const Body&)>& value) {
    Figures f;
    std::map<double, int> seen;
    for (const Placed& p : bodies) {
        if (!p.body->has(key)) continue;
        double v = value(*p.body);
        // The first value found sets both bounds, whatever it is. Without the count test the
        // initial 0 would remain as the minimum of positive values such as densities from 0.28 up.
        if (f.count == 0 || v < f.min) f.min = v;
        if (f.count == 0 || v > f.max) f.max = v;
        ++f.count;
        ++seen[v];
    }
    // The map is walked from the smallest value up and only a strictly larger tally replaces the
    // best, so a tie goes to the smaller value: two bodies with 0.2 and two with 0.5 give a mode
    // of 0.2.
    int best = 0;
    for (auto [v, n] : seen)
        if (n > best) best = n, f.mode = v;
    return f;
}

// The body's box in level coordinates: centred on its position, turned by its rotation.
struct Box {
    double left, top, right, bottom;
};
// Gives the upright rectangle that encloses the turned body. A body 100 wide and 20 high has half
// extents 50 and 10; turned by 90 degrees they become 10 and 50, and at 45 degrees both are about
// 42.4. The absolute values keep the extents positive for negative angles.
Box boxOf(const Body& b) {
    double a = b.num("rotation") * M_PI / 180;
    double hw = b.num("width") / 2, hh = b.num("height") / 2;
    double ex = std::abs(hw * std::cos(a)) + std::abs(hh * std::sin(a));
    double ey = std::abs(hw * std::sin(a)) + std::abs(hh * std::cos(a));
    return {b.num("x") - ex, b.num("y") - ey, b.num("x") + ex, b.num("y") + ey};
}
// Edges that merely touch count as an overlap. For turned bodies the enclosing boxes are compared,
// so two boxes can overlap although the drawn shapes do not meet.
bool overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

TEST(BuiltInSetStatistics, StructureAndEditorAttributes) {
    REQUIRE_FULL_SET();
    std::map<std::string, int> yPanel, tabs;
    int yL15 = 0, panelOpen = 0;
    for (const Document& d : set()) {
        // Adds the document's place to the failures reported inside the loop, which is why most
        // messages here do not name it themselves.
        SCOPED_TRACE(where(d.position));
        // An assertion rather than an expectation: the attribute checks below mean nothing for a
        // text that did not parse, so the whole test stops here.
        ASSERT_EQ(d.parseError, "") << "the text is not a level document";
        EXPECT_EQ(d.rootName, "xml");
        ASSERT_EQ(d.levelElements, 1) << "jopa elements";
        EXPECT_EQ(d.bodiesElements, 1) << "bodies elements";
        EXPECT_EQ(d.settingElements, 1) << "setting elements";
        EXPECT_EQ(d.coreElements, 1) << "core elements";
        EXPECT_EQ(d.core.size(), 2u) << "core attributes (list and num)";
        EXPECT_TRUE(d.core.count("list")) << "core list";
        // The key is looked up with count() first because at() throws when it is missing; a
        // missing num then compares as "" and is reported as an ordinary failure.
        EXPECT_EQ(d.core.count("num") ? d.core.at("num") : "", "1") << "core num";
        for (const char* a : {"nameLevel", "nickLevel", "numberLevel", "fon", "alphaKonstruktor", "xKonstruktor",
                              "yKonstruktor", "selectedType", "xL", "yL"})
            EXPECT_TRUE(d.level.count(a)) << "level attribute " << a;
        EXPECT_EQ(d.attr("nickLevel"), "Player");
        EXPECT_EQ(d.attr("numberLevel"), "0");
        EXPECT_EQ(d.attr("xL"), "0");
        if (d.attr("yL") == "15")
            ++yL15;
        else
            EXPECT_EQ(d.attr("yL"), "0");
        EXPECT_TRUE(d.attr("alphaKonstruktor") == "5" || d.attr("alphaKonstruktor") == "10")
            << "alphaKonstruktor " << d.attr("alphaKonstruktor");
        std::string x = d.attr("xKonstruktor");
        EXPECT_TRUE(isWhole(x) && std::stoi(x) >= -206 && std::stoi(x) <= 5) << "xKonstruktor " << x;
        std::string y = d.attr("yKonstruktor");
        ASSERT_TRUE(isWhole(y)) << "yKonstruktor " << y;
        // Documents fall into three groups by yKonstruktor: exactly -300, exactly 0, or a value
        // that must lie in 137..396. The expected tallies 13, 22 and 12 add up to the 47
        // documents, so one that changes group breaks two of them.
        if (y == "-300" || y == "0")
            ++yPanel[y];
        else {
            ++panelOpen;
            EXPECT_TRUE(std::stoi(y) >= 137 && std::stoi(y) <= 396) << "yKonstruktor " << y;
        }
        ++tabs[d.attr("selectedType")];
    }
    EXPECT_EQ(yL15, 1) << "documents with yL 15";
    EXPECT_EQ(yPanel["-300"], 13) << "documents with the panel folded (yKonstruktor -300)";
    EXPECT_EQ(yPanel["0"], 22) << "documents with yKonstruktor 0";
    EXPECT_EQ(panelOpen, 12) << "documents with yKonstruktor in 137..396";
    // The size has to be checked before the loop below, because tabs[tab] inserts a missing tab
    // and would change it. Five distinct values, together with all five listed tabs being present,
    // means that no other value occurs.
    EXPECT_EQ(tabs.size(), 5u) << "selectedType takes a value other than the five palette tabs";
    for (const char* tab : {"Stat", "Dyn", "Joint", "Settings", "Other"}) EXPECT_GT(tabs[tab], 0) << "selectedType " << tab;
}

TEST(BuiltInSetStatistics, NamesAndBackgrounds) {
    REQUIRE_FULL_SET();
    std::set<std::string> names;
    for (const Document& d : set()) {
        std::string name = d.attr("nameLevel");
        EXPECT_TRUE(names.insert(name).second) << where(d.position) << ": nameLevel \"" << name << "\" used twice";
        // The numbered names run one past the game levels: the first library document, position
        // 31, is still called "Level 31". Later ones only need a name that is not empty and, by
        // the check above, not used twice.
        if (d.position <= kGameLevels + 1)
            EXPECT_EQ(name, "Level " + std::to_string(d.position)) << where(d.position);
        else
            EXPECT_FALSE(name.empty()) << where(d.position) << ": no name";
    }
    // Backgrounds change in blocks of positions, and their numbers do not rise in order: 8 gives
    // 1, 9 gives 3, 17 gives 2, 23 gives 4 and 26 gives 5.
    auto fon = [](int n) { return n <= 8 ? 1 : n <= 16 ? 3 : n <= 22 ? 2 : n <= 25 ? 4 : 5; };
    // Position 31 is clamped to 30 by std::min, so it is expected to have the background of the
    // last game level, 5.
    for (const Document* d : range(1, kGameLevels + 1))
        EXPECT_EQ(d->attr("fon"), std::to_string(fon(std::min(d->position, kGameLevels)))) << where(d->position) << ": fon";
    for (const Document* d : library()) {
        std::string f = d->attr("fon");
        EXPECT_TRUE(f.size() == 1 && f[0] >= '1' && f[0] <= '5') << where(d->position) << ": fon " << f;
    }
}

TEST(BuiltInSetStatistics, BodyNamesClassesAndCounts) {
    REQUIRE_FULL_SET();
    std::vector<Placed> game = bodiesOf(gameLevels()), lib = bodiesOf(library());
    EXPECT_EQ(int(game.size() + lib.size()), 1517) << "bodies in the whole set";
    EXPECT_EQ(int(game.size()), 1189) << "bodies in levels 1-30";
    EXPECT_EQ(int(lib.size()), 328) << "bodies at positions 31-47";
    // Starts above any real body count so that the first level replaces it. The range check in the
    // loop names the level that breaks the limits, while the two equalities after it make sure
    // that the limits 15 and 107 are really reached.
    int fewest = 1 << 30, most = 0;
    for (const Document* d : gameLevels()) {
        int n = int(d->bodies.size());
        fewest = std::min(fewest, n);
        most = std::max(most, n);
        EXPECT_TRUE(n >= 15 && n <= 107) << where(d->position) << ": " << n << " bodies";
    }
    EXPECT_EQ(fewest, 15) << "fewest bodies in a level of 1-30";
    EXPECT_EQ(most, 107) << "most bodies in a level of 1-30";

    // The table of names of levels 1 to 30: each row's names all used, its body count, its class.
    std::map<std::string, int> perName;
    for (const Placed& p : game) ++perName[p.body->name];
    std::set<std::string> tabled;
    int tabledNames = 0;
    for (const NameRow& row : nameTable()) {
        int bodies = 0;
        std::string unused;
        for (const std::string& n : row.names) {
            tabled.insert(n);
            ++tabledNames;
            // Reading perName[n] inserts a zero entry for a name that no body carries. The loop
            // over perName further down therefore skips zero counts, or it would see names that
            // the levels do not use.
            if (!perName[n]) unused += " " + n;
            bodies += perName[n];
            EXPECT_EQ(classOf(n), row.cls) << "class of " << n;
        }
        EXPECT_EQ(unused, "") << "names of " << row.cls << " that levels 1-30 do not use";
        EXPECT_EQ(bodies, row.bodies) << "bodies of class " << row.cls << " named " << row.names.front()
                                      << (row.names.size() > 1 ? "..." : "");
    }
    // Counts entries, not distinct names, so a name listed twice in the table shows up here even
    // though the set of tabled names would hide it.
    EXPECT_EQ(tabledNames, 149) << "names in the table";
    for (auto& [n, count] : perName)
        if (count) { EXPECT_TRUE(tabled.count(n)) << "levels 1-30 use the name " << n << " outside the table"; }

    // The names only the editor's library uses.
    std::set<std::string> libraryOnly;
    for (const Placed& p : lib)
        if (!tabled.count(p.body->name)) libraryOnly.insert(p.body->name);
    std::set<std::string> expected;
    for (auto& [n, cls] : libraryOnlyNames()) {
        expected.insert(n);
        EXPECT_EQ(classOf(n), cls) << "class of " << n;
    }
    // Comparing whole sets catches both directions: a library name missing from the list above,
    // and a listed name that the library no longer uses or that has moved into the table.
    EXPECT_EQ(libraryOnly, expected) << "names used at positions 31-47 only";
}

TEST(BuiltInSetStatistics, EveryNameFindsItsClassAndArt) {
    REQUIRE_FULL_SET();
    // The kinds are registered before the factory is asked for makers. The names are then gathered
    // into a set, so an object is built once per distinct name and not once per body.
    ClassPlayLevel::registerKinds();
    std::set<std::string> names;
    for (const Document& d : set())
        for (const Body& b : d.bodies) names.insert(b.name);
    for (const std::string& name : names) {
        std::string cls = classOf(name);
        // The three assertions form a chain: a class is needed to look for a maker, a maker to
        // create the object, and an object to look at its movie. A break in the chain ends the
        // test, whereas missing art is only recorded and the next name is tried.
        ASSERT_FALSE(cls.empty()) << "no class for the body name " << name;
        ASSERT_TRUE(GameObjectFactory::has(cls)) << "no maker for " << cls << " (" << name << ")";
        // The object's own art lookup, as the level builder runs it.
        std::shared_ptr<ClassBaseGameObject> object = GameObjectFactory::create(cls, name);
        ASSERT_TRUE(object) << name;
        EXPECT_TRUE(object->movie) << "no art class " << name << " for " << cls;
        object->destroy();
    }
}

TEST(BuiltInSetStatistics, PositionsSizesAndPhysicalValues) {
    REQUIRE_FULL_SET();
    std::vector<Placed> all = bodiesOf(range(1, kDocuments)), game = bodiesOf(gameLevels());
    for (const Placed& p : all) {
        // These four are checked as text, so an absent or fractional value is reported as it
        // stands in the document. The attributes checked further down are optional and are tested
        // only where a body has them.
        for (const char* key : {"x", "y", "width", "height"})
            EXPECT_TRUE(isWhole(p.body->text(key))) << at(p) << ": " << key << " \"" << p.body->text(key) << "\"";
        if (p.body->has("rotation")) {
            EXPECT_TRUE(isWhole(p.body->text("rotation"))) << at(p) << ": rotation " << p.body->text("rotation");
        }
        EXPECT_TRUE(p.body->num("width") > 0 && p.body->num("height") > 0) << at(p) << ": size";
        for (const char* key : {"density", "friction", "restitution", "strength", "a_damp", "l_damp"})
            if (p.body->has(key)) { EXPECT_TRUE(isDecimal(p.body->text(key))) << at(p) << ": " << key << " " << p.body->text(key); }
        if (isJoint(p.body->name)) { EXPECT_FALSE(p.body->has("rotation")) << at(p) << ": a joint turned (its motor)"; }
    }

    // Turns an attribute name into the reader function that figures() expects. The inner lambda
    // copies the key pointer, so it remains usable after the outer call has returned.
    auto num = [](const char* key) { return [key](const Body& b) { return b.num(key); }; };
    struct Expected {
        const char* key;
        double min, max;
    };
    for (Expected e : {Expected{"x", -55, 818}, Expected{"y", -212, 540}, Expected{"width", 5, 693}, Expected{"height", 3, 516}}) {
        Figures f = figures(game, e.key, num(e.key));
        EXPECT_EQ(f.min, e.min) << "smallest " << e.key << " in levels 1-30";
        EXPECT_EQ(f.max, e.max) << "largest " << e.key << " in levels 1-30";
    }
    Figures rotation = figures(game, "rotation", num("rotation"));
    // Counts angles other than 0, not bodies that have the attribute, so an explicit rotation of 0
    // is not a turned body.
    int turned = int(std::count_if(game.begin(), game.end(), [](const Placed& p) { return p.body->num("rotation") != 0; }));
    EXPECT_EQ(turned, 171) << "turned bodies in levels 1-30";
    EXPECT_EQ(rotation.min, -140) << "smallest rotation in levels 1-30";
    EXPECT_EQ(rotation.max, 180) << "largest rotation in levels 1-30";

    struct Value {
        const char* key;
        int count;
        double min, max, mode;
    };
    // The counts show how many of the 1189 bodies carry the attribute: density on 751 leaves 438
    // without it, friction on 1187 leaves two. NAN as the mode means that no most frequent value
    // is expected; it is tested with isnan because NAN equals nothing, not even itself.
    for (Value v : {Value{"density", 751, 0.28, 10, 1}, Value{"friction", 1187, 0.1, 0.6, 0.5},
                    Value{"restitution", 765, 0.1, 0.5, 0.2}, Value{"strength", 738, 0.1, 30, NAN}}) {
        Figures f = figures(game, v.key, num(v.key));
        EXPECT_EQ(f.count, v.count) << "bodies with " << v.key << " in levels 1-30";
        EXPECT_DOUBLE_EQ(f.min, v.min) << "smallest " << v.key << " in levels 1-30";
        EXPECT_DOUBLE_EQ(f.max, v.max) << "largest " << v.key << " in levels 1-30";
        if (!std::isnan(v.mode)) { EXPECT_DOUBLE_EQ(f.mode, v.mode) << "most frequent " << v.key << " in levels 1-30"; }
    }

    for (const Placed& p : game)
        for (const char* key : {"mirrorShape", "a_damp", "l_damp"}) EXPECT_FALSE(p.body->has(key)) << at(p) << ": " << key;
    std::vector<Placed> damped;
    for (const Placed& p : all)
        if (p.body->has("a_damp")) damped.push_back(p);
    // Must be an assertion, since the lines below read damped[0]. The search covers the whole set,
    // while the loop above has already ruled out damping in levels 1 to 30.
    ASSERT_EQ(damped.size(), 1u) << "bodies with a_damp in the whole set";
    EXPECT_EQ(damped[0].position, 34) << at(damped[0]);
    EXPECT_NE(damped[0].body->name.find("ratrat"), std::string::npos) << at(damped[0]) << ": a_damp on a body that is no rat";
    EXPECT_EQ(damped[0].body->text("a_damp"), "2.1") << at(damped[0]);
}

TEST(BuiltInSetStatistics, StaticBodiesGlassRatsAndLaunchers) {
    REQUIRE_FULL_SET();
    for (const Placed& p : bodiesOf(range(1, kDocuments))) {
        if (isGround(p.body->name)) { EXPECT_FALSE(p.body->has("density")) << at(p) << ": ground with density"; }
        EXPECT_NE(classOf(p.body->name), "ClassPushka") << at(p) << ": a cannon";
    }
    std::vector<Placed> game = bodiesOf(gameLevels());
    // A body counts as static here when it has no density attribute. Ground is left out of these
    // tallies because the loop above demands that it lacks density everywhere.
    auto staticOf = [&](const std::function<bool(const std::string&)>& kind) {
        return int(std::count_if(game.begin(), game.end(), [&](const Placed& p) { return kind(p.body->name) && !p.body->has("density"); }));
    };
    EXPECT_EQ(staticOf(isMetal), 3) << "static metal bodies in levels 1-30";
    EXPECT_EQ(staticOf([](const std::string& n) { return n == "zveno"; }), 8) << "static chain links in levels 1-30";
    EXPECT_EQ(staticOf(isTumbler), 2) << "static tumblers in levels 1-30";

    int glassWithout = 0;
    for (const Placed& p : game) {
        if (!isTumbler(p.body->name) && !isJar(p.body->name)) continue;
        // Glass without strength is held to one body by two checks: here it must be a tumbler in
        // level 29, and the tally after the loop must be exactly 1. The continue keeps it away
        // from the range check, which has no value to test.
        if (!p.body->has("strength")) {
            ++glassWithout;
            EXPECT_TRUE(p.position == 29 && isTumbler(p.body->name)) << at(p) << ": glass without strength";
            continue;
        }
        double s = p.body->num("strength");
        EXPECT_TRUE(s >= 6 && s <= 30) << at(p) << ": glass strength " << s;
    }
    EXPECT_EQ(glassWithout, 1) << "glass bodies without strength in levels 1-30";

    for (const Document* d : gameLevels()) {
        int rats = d->count("ratrat_run");
        // Makes sure that ratrat_run is the only rat name in levels 1 to 30, so the count above
        // takes in all rats of the level.
        for (const Body& b : d->bodies)
            if (b.name != "ratrat_run") { EXPECT_EQ(b.name.find("ratrat"), std::string::npos) << where(d->position) << ": rat " << b.name; }
        EXPECT_TRUE(rats >= 1 && rats <= 9) << where(d->position) << ": " << rats << " rats";
        if (d->position <= 2) { EXPECT_LE(rats, 2) << where(d->position) << ": rats in a first level"; }
        if (d->position >= 24) { EXPECT_GE(rats, 5) << where(d->position) << ": rats in a late level"; }
        int arbs = d->count("arb");
        // With the 39 crossbows of the name table spread over 30 levels and one or two in each, 21
        // levels have one and 9 have two.
        EXPECT_TRUE(arbs == 1 || arbs == 2) << where(d->position) << ": " << arbs << " crossbows";
    }
}

TEST(BuiltInSetStatistics, CoreLists) {
    REQUIRE_FULL_SET();
    std::map<char, int> letters;
    std::map<char, int> first;
    for (const Document* d : gameLevels()) {
        std::string list = d->core.count("list") ? d->core.at("list") : "";
        int cores = 0;
        for (char c : list) {
            if (std::string("sbgcz").find(c) != std::string::npos) {
                ++cores;
                ++letters[c];
                // Keeps the first level seen for a letter. This is the lowest one because the
                // levels come in the order of the set, which is sorted by position.
                if (!first.count(c)) first[c] = d->position;
            } else if (c == 'B') {
                // The capital B is tallied apart: it adds to the length of the list but not to the
                // cores, so a list of nothing but B would fail the check for at least one core. It
                // is also left out of the map of first levels.
                EXPECT_EQ(d->position, 4) << where(d->position) << ": a capital B in \"" << list << "\"";
                ++letters['B'];
            } else {
                ADD_FAILURE() << where(d->position) << ": character '" << c << "' in the core list \"" << list << "\"";
            }
        }
        EXPECT_TRUE(list.size() >= 1 && list.size() <= 7) << where(d->position) << ": core list \"" << list << "\"";
        EXPECT_GE(cores, 1) << where(d->position) << ": no core";
    }
    // The five lowercase tallies add up to 99 cores; with the one capital B the lists of levels 1
    // to 30 hold 100 characters.
    EXPECT_EQ(letters['s'], 39) << "stones in levels 1-30";
    EXPECT_EQ(letters['b'], 27) << "sticky bombs in levels 1-30";
    EXPECT_EQ(letters['g'], 14) << "gas canisters in levels 1-30";
    EXPECT_EQ(letters['c'], 9) << "cheeses in levels 1-30";
    EXPECT_EQ(letters['z'], 10) << "infection vials in levels 1-30";
    EXPECT_EQ(letters['B'], 1) << "capital B in levels 1-30";
    EXPECT_EQ(first, (std::map<char, int>{{'g', 1}, {'s', 3}, {'b', 7}, {'c', 14}, {'z', 22}})) << "first level of each core";
    for (const Document* d : library())
        EXPECT_TRUE(d->core.count("list")) << where(d->position) << ": no core list";
}

TEST(BuiltInSetStatistics, JointsFollowTheBodiesTheyJoin) {
    REQUIRE_FULL_SET();
    for (const Document& d : set())
        for (std::size_t i = 0; i < d.bodies.size(); ++i) {
            const Body& joint = d.bodies[i];
            if (!isJoint(joint.name)) continue;
            Box box = boxOf(joint);
            int before = 0;
            for (std::size_t k = 0; k < d.bodies.size(); ++k) {
                const Body& other = d.bodies[k];
                // Only bodies that a joint could hold are of interest, so the joint itself, other
                // joints and pictures are skipped, as is whatever its box does not reach.
                if (k == i || isJoint(other.name) || isPicture(other.name) || !overlap(box, boxOf(other))) continue;
                if (k < i) ++before;
                // Two rules apply to a joint: no overlapping body may come after it, and at least
                // one must come before it. If a joint at index 5 overlaps bodies 3 and 7, body 3
                // satisfies the second rule, but body 7 still fails here.
                EXPECT_LT(k, i) << where(d.position) << ", body " << i + 1 << " (" << joint.name << " at " << joint.text("x") << ","
                                << joint.text("y") << ") stands before body " << k + 1 << " (" << other.name << "), which it overlaps";
            }
            EXPECT_GT(before, 0) << where(d.position) << ", body " << i + 1 << " (" << joint.name << " at " << joint.text("x") << ","
                                 << joint.text("y") << "): no body before it that it overlaps";
        }
}

TEST(BuiltInSetStatistics, LevelsKnownByNumber) {
    REQUIRE_FULL_SET();
    // Maps a level to its number of corner anchors. Levels that are not listed must have none, and
    // level 13 is the only one with two.
    const std::map<int, int> anchors = {{7, 1},  {13, 2}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1},
                                        {20, 1}, {21, 1}, {22, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}, {29, 1}};
    int libraryAnchored = 0;
    for (const Document& d : set()) {
        int n = 0;
        for (const Body& b : d.bodies) {
            if (!isCornerAnchor(b)) continue;
            ++n;
            std::set<std::string> keys;
            for (auto& [k, v] : b.attrs) keys.insert(k);
            // The exact set of keys is compared, so an added density, rotation or restitution
            // fails just as a missing friction or strength does.
            EXPECT_EQ(keys, (std::set<std::string>{"name", "x", "y", "width", "height", "friction", "strength"}))
                << where(d.position) << ": the corner anchor's attributes";
        }
        if (d.position <= kGameLevels) {
            auto it = anchors.find(d.position);
            EXPECT_EQ(n, it == anchors.end() ? 0 : it->second) << where(d.position) << ": corner anchors";
        } else {
            EXPECT_LE(n, 1) << where(d.position) << ": corner anchors";
            libraryAnchored += n > 0;
        }
    }
    EXPECT_EQ(libraryAnchored, 7) << "documents of positions 31-47 with the corner anchor";

    const std::set<int> statH = {1, 3, 7, 14, 22};
    // The lists give the hints in body order, since vectors are compared element by element: in
    // level 1 pic_hint must stand before pic_hint4. Together they name nine hints, the same number
    // as the ClassHint row of the name table.
    const std::map<int, std::vector<std::string>> hints = {{1, {"pic_hint", "pic_hint4"}}, {2, {"pic_hint7"}},
                                                           {4, {"pic_hint8"}},             {5, {"pic_hint13"}},
                                                           {6, {"pic_hint12"}},            {7, {"pic_hint9", "pic_hint10"}},
                                                           {9, {"pic_hint11"}}};
    for (const Document* d : gameLevels()) {
        EXPECT_EQ(d->count("statH"), statH.count(d->position) ? 1 : 0) << where(d->position) << ": static hint pictures";
        std::vector<std::string> shown;
        for (const Body& b : d->bodies)
            if (startsWith(b.name, "pic_hint")) shown.push_back(b.name);
        auto it = hints.find(d->position);
        EXPECT_EQ(shown, it == hints.end() ? std::vector<std::string>{} : it->second) << where(d->position) << ": tutorial hints";
    }
    // Level 7's first hint stands outside the field and is never seen.
    for (const Body& b : set()[6].bodies)
        if (b.name == "pic_hint9") { EXPECT_EQ(b.text("x"), "800") << "level 7: x of pic_hint9"; }
}
