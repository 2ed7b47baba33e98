#pragma once
// The whole program, headless: the editor reached from the main menu, or its pieces on the stage;
// documents and library slots made to order, clicks through the real pointer path, typing and keys
// through the runtime's input.
#include <string>
#include <vector>

#include "game/screens/ScreensFixture.h"
#include "runtime/controls/List.h"
#include "runtime/display/TextField.h"
#include "runtime/services/Clipboard.h"
#include "src/EditorLevels/ClassEditor.h"
#include "src/EditorLevels/ClassMenuKonstruktor.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/levels/LevelValue.h"
#include "runtime/services/Store.h"
#include "runtime/services/XmlDocument.h"
#include "src/EditorLevels/LevelLibrary.h"

class EditorScreenFixture : public ScreensFixture {
protected:
    // A level document as the editor writes it: root `xml`, one `jopa` with its name and nick, and
    // one body per given name.
    static rt::XmlDocument level(const std::string& name, const std::string& nick = "Player",
                                 const std::vector<std::string>& bodies = {"t_box"}) {
        rt::XmlDocument doc("xml");
        rt::XmlElement jopa = doc.root().appendChild("jopa");
        jopa.setAttribute("nameLevel", name);
        jopa.setAttribute("nickLevel", nick);
        jopa.setAttribute("numberLevel", "0");
        jopa.setAttribute("fon", "1");
        rt::XmlElement list = jopa.appendChild("bodies");
        int x = 100;
        for (const std::string& b : bodies) {
            rt::XmlElement e = list.appendChild("body");
            e.setAttribute("name", b);
            e.setAttribute("x", std::to_string(x += 40));
            e.setAttribute("y", "300");
            e.setAttribute("width", "30");
            e.setAttribute("height", "30");
        }
        rt::XmlElement core = jopa.appendChild("setting").appendChild("core");
        core.setAttribute("list", "s");
        core.setAttribute("num", "1");
        return doc;
    }
    // Slots 1, 2, ... hold levels of these names (the store flushed).
    static void library(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) LevelLibrary::put(int(i) + 1, level(names[i]));
        LevelLibrary::flush();
    }
    // What a process started now would find in the store's file: the store is forgotten unflushed
    // and read again.
    static void readStoreFromDisk() { rt::Store::resetForTests(); }

    // A click at a stage point (over, press, release), then that frame.
    void clickAt(double x, double y) {
        runtime().queuePointerMove(x, y);
        steps(1);
        runtime().queueClick(x, y);
        steps(1);
    }
    // Text typed into the focused field.
    void type(const std::string& utf8) {
        runtime().queueText(utf8);
        steps(1);
    }
    // A key pressed and released (with Ctrl held when ctrl).
    void key(std::uint32_t code, bool ctrl = false) {
        if (ctrl) runtime().queueKeyDown(17);
        runtime().queueKeyDown(code);
        runtime().queueKeyUp(code);
        if (ctrl) runtime().queueKeyUp(17);
        steps(1);
    }
    // The program started with the developer switch on (the main menu shows its editor button),
    // `before` run on the started program, then that button: frames until the editor is on the stage.
    void openEditor(const std::function<void()>& before = {}) {
        ClassFlags::isVisibleEdit = true;
        startProgram();
        if (before) before();
        steps(10);
        ASSERT_TRUE(flow().mainMenu);
        clickOn(flow().mainMenu->movie, "but_create");
        for (int f = 0; f < 30 && !flow().createLevels; ++f) steps(1);
        ASSERT_TRUE(flow().createLevels) << "no editor came";
        steps(2);
    }
    static std::shared_ptr<ClassEditor> editor() { return flow().createLevels; }
    void pressBar(const std::string& button) { clickOn(editor()->objectMenu->movieMenu, button); }
    // The import window with the text pasted over its prompt, then its OK.
    void importText(const std::string& text) {
        pressBar("button_import");
        ASSERT_TRUE(editor()->codeWindow);
        rt::Clipboard::setText(text);
        key('V', true);
        clickOn(editor()->codeWindow, "but_ok");
    }
    // A click on row i of a list, scrolled into view first.
    void clickRow(const std::shared_ptr<rt::List>& list, int i) {
        list->scrollToIndex(i);
        rt::Rectangle b = list->getBounds(&runtime().stage());
        clickAt(b.x + 40, b.y + 2 + list->rowHeight() * (i - list->scrollPosition() + 0.5));
    }
    // A key held for one frame (the canvas polls the keys held), then let go.
    void holdKey(std::uint32_t code) {
        runtime().queueKeyDown(code);
        steps(1);
        runtime().queueKeyUp(code);
        steps(1);
    }
    static std::string textOf(const std::shared_ptr<rt::DisplayObjectContainer>& root, const std::string& path) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(find(root, path));
        return t ? t->text() : "<none>";
    }
};
