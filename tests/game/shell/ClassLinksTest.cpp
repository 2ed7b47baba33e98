/*
 * Drives the link buttons with a recording opener in place of the browser, so each test reads off
 * which URLs got through and in what order. Both the opener and the settings outlive a test, so
 * the fixture puts the old opener back and clears the settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/services/Links.h"
#include "runtime/services/Settings.h"
#include "src/shell/ClassLinks.h"

namespace {
class ClassLinksTest : public ::testing::Test {
protected:
    // setOpener returns the opener it replaces, which TearDown needs. The lambda captures this, so
    // it must not stay installed once the fixture is gone.
    void SetUp() override {
        previous_ = rt::Links::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        rt::Links::setOpener(previous_);
        rt::Settings::clearAll();
    }
    std::vector<std::string> opened;
    rt::Links::Opener previous_;
};
}  // namespace

TEST_F(ClassLinksTest, PagesComeFromSettingsAndUnsetOnesOpenNothing) {
    ClassLinks::goToLinkMore();
    ClassLinks::goToLinkAddWeb();
    ClassLinks::goToLinkSolution();
    ClassLinks::goToLinkOrvo();
    ClassLinks::goToLinkAchiGuid();
    ClassLinks::goToLinkHighscores();
    EXPECT_TRUE(opened.empty());

    rt::Settings::set(rt::Settings::SPONSOR_HOST, "https://sponsor.example");
    rt::Settings::set(rt::Settings::SOLUTION_PAGE, "https://social.example/solutions");
    ClassLinks::goToLinkMore();
    // This page has no setting of its own: it is the sponsor host with a path appended, so one
    // setting feeds two links.
    ClassLinks::goToLinkAddWeb();
    ClassLinks::goToLinkSolution();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://sponsor.example", "https://sponsor.example/freegamesforyoursite.php",
                                                "https://social.example/solutions"}));
}

TEST_F(ClassLinksTest, ABareWordIsHandedOnUnchangedAndRefusedByTheBrowserLayer) {
    ClassLinks::goToLink("tutorial");
    // The recorder stays empty because isAllowed refuses the word before any opener is called.
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(rt::Links::isAllowed("tutorial"));
    ClassLinks::goToLink("mailto:team@studio.example");
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:team@studio.example"}));
}
