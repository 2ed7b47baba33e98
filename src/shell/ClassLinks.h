#pragma once
// Opens outbound pages in the system browser. Every address is a setting; an address that is
// not configured (empty) or is not a web or mail address is not opened (the browser layer traces it).
#include <string>

class ClassLinks {
public:
    static void goToLinkMore();        // the web sponsor's home page
    static void goToLinkAddWeb();      // the sponsor's page for other web sites
    static void goToLinkSolution();    // the solution page on a social network
    static void goToLinkOrvo();        // the developer studio's home page
    static void goToLinkAchiGuid();    // left empty
    static void goToLinkHighscores();  // left empty
    // Hands the text to the browser unchanged; returns at once and reports nothing.
    static void goToLink(const std::string& address);

    // The addresses behind the links ("" while not configured).
    static std::string addressMore();
    static std::string addressAddWeb();
    static std::string addressSolution();
    // Whether goToLink would hand the address to the browser: configured, and a web or mail address.
    static bool canOpen(const std::string& address);
};
