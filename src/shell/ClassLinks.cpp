/*
 * Joins each link button to an address read from the settings at the moment of the click, so a
 * changed setting takes effect without a restart. The goToLink... methods all end in goToLink(),
 * the single point where an address leaves for the browser layer.
 */
#include "src/shell/ClassLinks.h"

#include "runtime/services/Links.h"
#include "runtime/services/Settings.h"

std::string ClassLinks::addressMore() { return rt::Settings::sponsorHomePage(); }
std::string ClassLinks::addressAddWeb() { return rt::Settings::sponsorAddWebPage(); }
std::string ClassLinks::addressSolution() { return rt::Settings::solutionPage(); }
bool ClassLinks::canOpen(const std::string& address) { return rt::Links::isAllowed(address); }

void ClassLinks::goToLinkMore() { goToLink(addressMore()); }
void ClassLinks::goToLinkAddWeb() { goToLink(addressAddWeb()); }
void ClassLinks::goToLinkSolution() { goToLink(addressSolution()); }
void ClassLinks::goToLinkOrvo() { goToLink(rt::Settings::studioPage()); }
void ClassLinks::goToLinkAchiGuid() { goToLink(rt::Settings::achievementGuidePage()); }
void ClassLinks::goToLinkHighscores() { goToLink(rt::Settings::highscoresPage()); }

void ClassLinks::goToLink(const std::string& address) { rt::Links::openUrl(address); }
