/*
 * Steps through the hints with numCurHint as the index of the next one, so the hint on screen is
 * numCurHint - 1. With two hints, the first two calls of showNextHint show them, and the third
 * hides the second and sets isShowAll, which blocks further calls until addHint clears it.
 */
#include "src/Tela/Hints/ClassControlHint.h"

#include "src/Tela/Hints/ClassHint.h"

void ClassControlHint::addHint(const std::shared_ptr<ClassHint>& hint) {
    hint->setVisible(false);
    arrHints.push_back(hint);
    isShowAll = false;
    isTrueWay = true;
}

void ClassControlHint::showNextHint() {
    if (isShowAll) return;
    int count = int(arrHints.size());
    if (!isTrueWay) {
        // Leaving the true way hides the current hint and ends the sequence early.
        if (numCurHint > 0 && numCurHint - 1 < count) arrHints[numCurHint - 1]->hide();
        isShowAll = true;
        return;
    }
    if (numCurHint < count) {
        arrHints[numCurHint]->setVisible(true);
        arrHints[numCurHint]->show();
        if (numCurHint > 0) arrHints[numCurHint - 1]->hide();
    } else if (numCurHint > 0) {
        isShowAll = true;
        arrHints[numCurHint - 1]->hide();
    }
    ++numCurHint;
}

void ClassControlHint::hideCurrentHint() {
    if (!arrHints.empty()) arrHints.front()->hide();
}

void ClassControlHint::destroy() {
    arrHints.clear();
    numCurHint = 0;
    isTrueWay = true;
    isShowAll = true;
}
