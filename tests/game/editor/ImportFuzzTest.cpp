// Mutated level documents fed through the import window's path: pasted and imported, opened on the
// canvas from the load dialog, and test-played for a few hundred frames with shots fired through the
// pointer. Nothing crashes or hangs (the sanitizer build runs this in CI), and the library's other
// levels stay as they were. Each document runs in a process copy of its own, forked from one game
// waiting in the editor.
#include <gtest/gtest.h>

#include <random>

#include "EditorScreenFixture.h"
#include "game/levels/BuiltInSet.h"
#include "runtime/controls/List.h"
#include "runtime/core/Trace.h"
#include "src/EditorLevels/ClassEditor.h"
#include "src/EditorLevels/ClassMessage.h"
#include "src/EditorLevels/ClassShareObgects.h"
#include "src/program/FreshProcess.h"
#include "src/program/LevelReplay.h"

namespace {

constexpr int kDocuments = 96;
constexpr int kFrames = 250;

const char* kHostileValues[] = {"NaN", "Infinity", "-Infinity", "1e308", "-1e308", "1e999", "0", "-0", "-1", "1e-300",
                                "99999999999", "abc", "", " ", "0x10", "&amp;", "\xd0\x9a", "-0.1", "undefined", "4e4"};
const char* kNames[] = {"t_box", "zomby", "t_bRam", "unknown_body", " t_pol", "t_doska", "ratrat_run", "arb", "t_joint",
                        "t_revolute", "myshelovka", "t_fire", "picStat1", "decor1", "t_stopSmoke", "contPol", ""};

// One random change of a document's text.
void mutate(std::string& t, std::mt19937& rng) {
    if (t.empty()) t = "<xml/>";
    std::size_t at = rng() % t.size();
    switch (rng() % 9) {
        case 0: t.erase(at, 1 + rng() % 20); break;                                 // bytes gone
        case 1: t.insert(at, 1, "<>&\"'/= \x01\xff"[rng() % 11]); break;            // a stray byte
        case 2: {                                                                   // a value replaced
            std::size_t v = t.find("=\"", at);
            std::size_t e = v == std::string::npos ? v : t.find('"', v + 2);
            if (e != std::string::npos) t.replace(v + 2, e - v - 2, kHostileValues[rng() % std::size(kHostileValues)]);
            break;
        }
        case 3: {                                                                   // a body renamed
            std::size_t v = t.find("name=\"", at);
            std::size_t e = v == std::string::npos ? v : t.find('"', v + 6);
            if (e != std::string::npos) t.replace(v + 6, e - v - 6, kNames[rng() % std::size(kNames)]);
            break;
        }
        case 4: {                                                                   // bodies copied many times
            std::size_t b = t.find("<body ", at);
            std::size_t e = b == std::string::npos ? b : t.find("/>", b);
            if (e == std::string::npos) break;
            std::string body = t.substr(b, e + 2 - b), many;
            int n = int(rng() % 3 == 0 ? 400 + rng() % 3000 : 1 + rng() % 40);
            for (int i = 0; i < n; ++i) many += body;
            t.insert(e + 2, many);
            break;
        }
        case 5: {                                                                   // nesting
            std::string open, close;
            for (int i = 0, n = int(rng() % 400); i < n; ++i) open += "<bodies>", close += "</bodies>";
            std::size_t j = t.find("<jopa", 0);
            std::size_t k = j == std::string::npos ? j : t.find('>', j);
            if (k != std::string::npos) t.insert(k + 1, open + "<body name=\"t_box\" x=\"1\" y=\"1\"/>" + close);
            break;
        }
        case 6: t = "<!DOCTYPE xml [<!ENTITY e \"eeeeeeee\"><!ENTITY f \"&e;&e;&e;&e;\">]>" + t; break;  // entities
        case 7: {                                                                   // far or huge geometry
            std::size_t v = t.find(rng() % 2 ? "x=\"" : "width=\"", at);
            std::size_t s = v == std::string::npos ? v : t.find('"', v) + 1;
            std::size_t e = s == std::string::npos ? s : t.find('"', s);
            if (e != std::string::npos) t.replace(s, e - s, rng() % 2 ? "1e9" : "-7777777");
            break;
        }
        default: {                                                                  // a second level, or none
            std::size_t j = t.find("<jopa");
            std::size_t k = t.rfind("</jopa>");
            if (j != std::string::npos && k != std::string::npos && k > j) {
                if (rng() % 2) t.insert(k + 7, t.substr(j, k + 7 - j));
                else t.erase(j, k + 7 - j);
            }
        }
    }
}

class ImportFuzz : public EditorScreenFixture {
protected:
    // In a copy of the game waiting in the editor: the text imported; when the library grew, its
    // last level loaded onto the canvas and test-played. "imported", "refused" (nothing stored) or
    // what went wrong.
    std::string run(const std::string& text, std::uint32_t seed) {
        rt::TraceCapture quiet;
        std::vector<std::string> before = LevelLibrary::names();
        importText(text);
        if (editor()->codeWindow) {  // not a document, or refused: the window stays open with the text
            // A refused level is told in the message box over the window.
            if (editor()->objectMessage->parent()) clickOn(editor()->objectMessage->movieMessage, "but_ok");
            if (editor()->objectMessage->parent()) return "the message box stayed";
            clickOn(editor()->codeWindow, "but_ok");
            if (editor()->objectMessage->parent()) clickOn(editor()->objectMessage->movieMessage, "but_ok");
            if (!editor()->codeWindow) return "the window closed on a second OK";
            // The way out: the text emptied, then OK.
            clickOn(editor()->codeWindow, "textCode");
            key('A', true);
            key(8);
            clickOn(editor()->codeWindow, "but_ok");
            if (editor()->codeWindow) return "an empty text did not close the window";
        }
        std::vector<std::string> after = LevelLibrary::names();
        if (after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin()))
            return "the library lost a level";
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!LevelLibrary::level(int(i) + 1)->equals(*known[i])) return "a library level changed";
        if (after.size() == before.size()) return "refused";

        pressBar("button_load");
        auto dialogs = editor()->objectShare;
        if (!dialogs->loadTable) return "no load dialog";
        clickRow(dialogs->dataTable, dialogs->dataTable->length() - 1);
        clickOn(dialogs->loadTable, "but_ok");
        if (!editor() || !editor()->objectLevel) return "the editor did not come back with the level";
        steps(5);
        holdKey(32);  // Space: the panel a document places may lie over the bar's test button
        for (int f = 0; f < 30 && !game().playLevel(); ++f) steps(1);
        if (!game().playLevel()) return "no test play";
        LevelReplay replay(game());
        if (!replay.attach()) return "no test play to follow";
        std::mt19937 rng(seed);
        std::vector<Shot> shots;
        for (int f = 3; f < kFrames; f += 30 + int(rng() % 50))
            shots.push_back(Shot{f, {70, 380}, {double(rng() % 690), double(rng() % 460)}, 3});
        replay.setShots(shots);
        while (replay.frameNumber() < kFrames && replay.level() && replay.level()->stopReason.empty()) replay.frame();
        return "imported";
    }
    std::vector<std::optional<rt::XmlDocument>> known;
};

}  // namespace

TEST_F(ImportFuzz, MutatedDocumentsNeverCrashTheEditorOrItsTestPlayAndLoseNoLevel) {
    openEditor();
    library({"Kept one", "Kept two"});
    known = {LevelLibrary::level(1), LevelLibrary::level(2)};
    std::mt19937 rng(611);
    std::vector<std::string> documents;
    for (int i = 0; i < kDocuments; ++i) {
        std::string t = builtin_set::texts()[rng() % builtin_set::texts().size()];
        for (int m = 0, n = 1 + int(rng() % 6); m < n; ++m) mutate(t, rng);
        documents.push_back(t);
    }
    auto answers = FreshProcess::map(kDocuments, [&](int i) { return run(documents[std::size_t(i)], std::uint32_t(i)); }, 6);
    int imported = 0, refused = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_TRUE(answers[i]) << "document " << i << " crashed the editor:\n" << documents[i].substr(0, 400);
        if (*answers[i] == "imported") ++imported;
        else if (*answers[i] == "refused") ++refused;
        else ADD_FAILURE() << "document " << i << ": " << *answers[i] << "\n" << documents[i].substr(0, 400);
    }
    std::printf("imported and test-played: %d, refused: %d\n", imported, refused);
    EXPECT_GT(imported, kDocuments / 4);
    EXPECT_GT(refused, 0);
}
