/*
 * Keeps the rows and one selected index in step: each edit that moves rows also moves or clears
 * the index, so selected_ is either -1 or a valid position after every call.
 */
#include "runtime/controls/ListData.h"

#include <algorithm>

namespace rt {

const ListItem* ListData::at(int index) const {
    return index >= 0 && index < size() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

void ListData::insert(int index, ListItem item) {
    index = std::clamp(index, 0, size());
    items_.insert(items_.begin() + index, std::move(item));
    // Equality counts too: inserting at 2 pushes a selected row 2 to 3. An empty selection stays
    // -1, as index is at least 0 here.
    if (selected_ >= index) ++selected_;
}

bool ListData::remove(int index) {
    if (index < 0 || index >= size()) return false;
    items_.erase(items_.begin() + index);
    if (selected_ == index) selected_ = -1;
    else if (selected_ > index) --selected_;
    return true;
}

void ListData::clear() {
    items_.clear();
    selected_ = -1;
}

void ListData::select(int index) { selected_ = at(index) ? index : -1; }

}  // namespace rt
