#include "src/shell/ClassLinks.h"

#include "runtime/services/Links.h"
#include "runtime/services/Settings.h"

void ClassLinks::goToLinkMore() { goToLink(rt::Settings::sponsorHomePage()); }
void ClassLinks::goToLinkAddWeb() { goToLink(rt::Settings::sponsorAddWebPage()); }
void ClassLinks::goToLinkSolution() { goToLink(rt::Settings::solutionPage()); }
void ClassLinks::goToLinkOrvo() { goToLink(rt::Settings::studioPage()); }
void ClassLinks::goToLinkAchiGuid() { goToLink(rt::Settings::achievementGuidePage()); }
void ClassLinks::goToLinkHighscores() { goToLink(rt::Settings::highscoresPage()); }

void ClassLinks::goToLink(const std::string& address) { rt::Links::openUrl(address); }
