// A picture of every control in its states, written into the build folder for review
// (controls_states.png): the looks come from the controls library, laid out on an editor-like
// paper panel.
#include <gtest/gtest.h>

#include "runtime/controls/CheckBox.h"
#include "runtime/controls/ComboBox.h"
#include "runtime/controls/ControlsFixture.h"
#include "runtime/controls/List.h"
#include "runtime/controls/NumericStepper.h"
#include "runtime/controls/RadioButton.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"

using namespace rt;
using controlstest::ControlsTest;

namespace {

// Builds one form from markup strings, fills its controls from code, drives a few of them through
// the input queue and renders the result to a PNG. The string helpers return fragments that are
// joined into a single text, which has to be complete before form() parses it; items, selections
// and document text follow, because they need the live controls. The gestures come last and their
// order matters, since focus and the open drop-down are shared by the whole stage. Only a few
// values and one pixel are checked; the rest is for the eye.
std::string caption(double x, double y, const std::string& words, double width = 160) {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
           "\" height=\"16\" size=\"11\" bold=\"1\" color=\"#7a4b2a\" kind=\"static\">" + words + "</text>";
}

// The params text becomes the body of the place element, so several param() results can simply be
// joined. Nothing is escaped here: a quote, ampersand or angle bracket in an argument would change
// the markup.
std::string control(const std::string& use, const std::string& name, double x, double y, const std::string& params = "") {
    return "<place use=\"" + use + "\" name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" +
           params + "</place>";
}

std::string param(const std::string& n, const std::string& v) { return "<param name=\"" + n + "\" value=\"" + v + "\"/>"; }

class ControlsShot : public ControlsTest {};

TEST_F(ControlsShot, EveryControlInItsStates) {
    std::string art =
        R"(<shape fill="#d9b98a"><rect x="0" y="0" w="690" h="460"/></shape>
           <shape fill="#f6ead2" stroke="#7a4b2a" stroke-width="2"><rect x="8" y="8" w="674" h="444" r="10"/></shape>)";
    art += caption(20, 16, "CheckBox");
    art += control("CheckBox", "c1", 20, 36, param("label", "mirror"));
    art += control("CheckBox", "c2", 20, 58, param("label", "move level") + param("selected", "1"));
    art += control("CheckBox", "c3", 20, 80, param("label", "disabled") + param("enabled", "0"));
    art += control("CheckBox", "c4", 20, 102, param("label", "disabled, ticked") + param("enabled", "0") + param("selected", "1"));
    art += caption(190, 16, "RadioButton (one group)");
    for (int i = 0; i < 3; ++i) {
        const char* tabs[] = {"Dyn", "Stat", "Joint"};
        // The rows land at y = 36, 58 and 80, and the disabled button below continues the step at
        // 102. Only i == 1, "Stat", starts selected, as the buttons share one group.
        art += control("RadioButton", tabs[i], 190, 36 + 22 * i, param("label", tabs[i]) + param("groupName", "tabs") + (i == 1 ? param("selected", "1") : ""));
    }
    art += control("RadioButton", "r4", 190, 102, param("label", "Other (disabled)") + param("groupName", "tabs") + param("enabled", "0"));
    art += caption(360, 16, "NumericStepper: -0.1, typed, disabled, wide", 300);
    // Shared by s1 to s3 so that they differ only in state; the value sits exactly on the negative
    // minimum.
    std::string damp = param("minimum", "-0.1") + param("maximum", "10") + param("stepSize", "0.1") + param("value", "-0.1");
    art += control("NumericStepper", "s1", 360, 36, damp);
    art += control("NumericStepper", "s2", 430, 36, damp);
    art += control("NumericStepper", "s3", 500, 36, damp + param("enabled", "0"));
    art += control("NumericStepper", "s4", 360, 66, param("minimum", "-1000") + param("maximum", "1000") + param("value", "345") + param("width", "120"));
    art += caption(20, 134, "ComboBox: closed, disabled, open (15 rows)", 380);
    art += control("ComboBox", "b1", 20, 154, param("width", "110"));
    art += control("ComboBox", "b2", 140, 154, param("width", "110") + param("enabled", "0"));
    art += control("ComboBox", "b3", 260, 154, param("width", "120"));
    art += caption(420, 134, "List: scrolling, short, disabled", 260);
    // With 18-pixel rows and 2 pixels of inset at top and bottom, 112 gives 6 rows and 58 gives 3.
    // Twenty items therefore scroll here, while two items leave l2 and l3 with an empty row.
    art += control("List", "l1", 420, 154, param("width", "120") + param("height", "112"));
    art += control("List", "l2", 550, 154, param("width", "120") + param("height", "58"));
    art += control("List", "l3", 550, 220, param("width", "120") + param("height", "58") + param("enabled", "0"));
    art += caption(20, 290, "Text field: a level document, its selection kept without focus", 420);
    art += R"(<shape fill="#ffffff" stroke="#2b1d14" stroke-width="1.5"><rect x="20" y="308" w="420" h="132" r="6"/></shape>
              <text name="doc" x="24" y="310" width="396" height="128" size="11" color="#4a2e1a" kind="input" multiline="1" wordwrap="1"></text>)";
    art += control("ScrollBar", "docBar", 422, 310, param("height", "128") + param("scrollTarget", "doc"));
    art += caption(460, 290, "Stepper with the focus");
    art += control("NumericStepper", "s5", 460, 310, param("value", "7") + param("width", "80"));
    form(art);

    for (const char* name : {"b1", "b2", "b3"}) {
        auto box = get<ComboBox>(name);
        for (int i = 1; i <= 15; ++i) box->addItem("pic " + std::to_string(i), std::to_string(i));
    }
    // Index 4 is within the six rows shown, so the list opens unscrolled and the row hovered later
    // (index 2) is not the selected one.
    get<ComboBox>("b3")->setSelectedIndex(4);
    auto l1 = get<List>("l1");
    for (int i = 1; i <= 20; ++i) l1->addItem("Level " + std::to_string(i), std::to_string(i));
    l1->setSelectedIndex(2);
    for (const char* name : {"l2", "l3"}) {
        auto l = get<List>(name);
        l->addItem("Сырный подвал");
        l->addItem("Level 2");
        l->setSelectedIndex(0);
    }
    auto doc = get<TextField>("doc");
    std::string text = "<xml>\n  <jopa nameLevel=\"Level 1\" nickLevel=\"Player\" fon=\"2\">\n    <bodies>\n";
    // x runs from 100 to 373. With three lines before and three after, the document has 46 lines,
    // far more than 128 pixels can hold, so docBar has something to scroll.
    for (int i = 0; i < 40; ++i) text += "      <body name=\"t_doska\" x=\"" + std::to_string(100 + 7 * i) + "\" y=\"300\" width=\"64\" height=\"12\"/>\n";
    text += "    </bodies>\n  </jopa>\n</xml>";
    doc->setText(text);
    // The end index is far beyond the text's length, so the range takes in the whole document
    // without measuring it.
    doc->setSelection(0, 200000);
    doc->setAlwaysShowSelection(true);

    // A value typed into s2 (not yet committed), the caret in s5, the open combo under the pointer.
    click(middle(*get<NumericStepper>("s2")->textField()));
    // Ctrl+A selects the old "-0.1", so the typed text replaces it instead of being inserted into
    // it.
    chord(17, 65);
    type("2.5");
    auto open = get<ComboBox>("b3");
    click(middle(*open));
    ASSERT_TRUE(open->isOpen());
    // The middle of the third row: 2 of inset, two rows of 18 and half a row make 47.
    move(at(*open->dropdown(), 40, 2 + 18 * 2 + 9));
    auto focused = get<NumericStepper>("s5");
    // Focus is set from code because a click on s5 would be a press outside the combo box and
    // would close its list.
    runtime.stage().setFocus(focused->textField().get());
    // An empty selection after the single digit "7" places the caret there.
    focused->textField()->setSelection(1, 1);
    runtime.step();
    EXPECT_TRUE(focused->getChildByName("focusBackground")->visible());

    EXPECT_EQ(get<NumericStepper>("s2")->value(), 2.5);  // the press elsewhere committed it
    // Written before the pixel check, so the picture is there to look at even when that check
    // fails.
    ASSERT_TRUE(runtime.writePng("controls_states.png"));
    auto shot = runtime.renderToBitmap();
    // The hovered row of the open list shows its look; the focused stepper shows its caret.
    Point hovered = at(*open->dropdown(), 60, 2 + 18 * 2 + 3);
    // The sample lies 41 pixels down the list, 3 below the hovered row's top edge at 38.
    EXPECT_EQ(shot->getPixel(static_cast<int>(hovered.x), static_cast<int>(hovered.y)), 0xFDE3B4u);
}

}  // namespace
