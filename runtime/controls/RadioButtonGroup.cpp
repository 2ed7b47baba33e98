/*
 * Keeps a table of named groups and, in each group, a list of its buttons. Buttons own their group
 * through shared pointers, while the table and the lists hold weak ones, so a group ends with its
 * last owner. Readers therefore skip expired entries, and add() and remove() sweep them out of the
 * list.
 */
#include "runtime/controls/RadioButtonGroup.h"

#include <map>

#include "runtime/controls/RadioButton.h"

namespace rt {
namespace {
std::map<std::string, std::weak_ptr<RadioButtonGroup>>& groups() {
    static auto* table = new std::map<std::string, std::weak_ptr<RadioButtonGroup>>;
    return *table;
}
}  // namespace

RadioButtonGroup::RadioButtonGroup(std::string name) : name_(std::move(name)) {}

RadioButtonGroup::~RadioButtonGroup() {
    // By now this group's own entry has expired; a live entry under the name belongs to another
    // group and must stay.
    auto it = groups().find(name_);
    if (it != groups().end() && it->second.expired()) groups().erase(it);
}

std::shared_ptr<RadioButtonGroup> RadioButtonGroup::get(const std::string& name) {
    auto& slot = groups()[name];
    if (auto g = slot.lock()) return g;
    auto g = std::make_shared<RadioButtonGroup>(name);
    slot = g;
    return g;
}

std::shared_ptr<RadioButton> RadioButtonGroup::selection() const {
    for (const auto& w : buttons_)
        if (auto b = w.lock(); b && b->selected()) return b;
    return nullptr;
}

std::string RadioButtonGroup::selectedData() const {
    auto b = selection();
    return b ? b->value() : std::string();
}

int RadioButtonGroup::numRadioButtons() const {
    int n = 0;
    for (const auto& w : buttons_)
        if (!w.expired()) ++n;
    return n;
}

std::shared_ptr<RadioButton> RadioButtonGroup::getRadioButtonAt(int index) const {
    // Index 1 over the entries A, expired, B: A lowers it to 0, the expired one is skipped, B is
    // returned.
    for (const auto& w : buttons_) {
        auto b = w.lock();
        if (!b) continue;
        if (index-- == 0) return b;
    }
    return nullptr;
}

void RadioButtonGroup::add(RadioButton* b) {
    remove(b);
    buttons_.push_back(std::static_pointer_cast<RadioButton>(b->sharedSelf()));
}

void RadioButtonGroup::remove(RadioButton* b) {
    std::erase_if(buttons_, [b](const std::weak_ptr<RadioButton>& w) {
        auto s = w.lock();
        return !s || s.get() == b;
    });
}

void RadioButtonGroup::select(RadioButton* chosen) {
    // Uses setSelectedState() because setSelected(true) would call back into select().
    for (const auto& w : buttons_)
        if (auto b = w.lock(); b && b.get() != chosen) b->setSelectedState(false);
    if (chosen) chosen->setSelectedState(true);
}

}  // namespace rt
