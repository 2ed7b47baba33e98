#pragma once
// The rows of a list or a combo box and which of them is selected. The selection stays on its row
// when rows are added or removed above it, and goes with its row when that is removed.
#include <vector>

#include "runtime/controls/ListItem.h"

namespace rt {

class ListData {
public:
    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // nullptr when out of range.
    const ListItem* at(int index) const;
    const std::vector<ListItem>& items() const { return items_; }
    // index is held within 0..size().
    void insert(int index, ListItem item);
    // False (and nothing happens) for an index out of range.
    bool remove(int index);
    void clear();

    int selected() const { return selected_; }
    // An index outside the rows selects nothing (-1).
    void select(int index);

private:
    std::vector<ListItem> items_;
    int selected_ = -1;
};

}  // namespace rt
